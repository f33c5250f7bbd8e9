#!/usr/bin/env python3
"""Draws the program's pictures as SVG files in resources/immagini/ and writes resources/immagini.qrc.

Every picture is drawn here from plain shapes, so the whole set shares one palette and one style.
Only SVG features that Qt's renderer supports are used (no filters, masks or clip paths).
Texts use "Liberation Sans" (metric-compatible with Arial); widths noted below were measured with Qt.

Run: python3 resources/draw_pictures.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "immagini")

# Palette
STEEL = "#6792B7"  # the start window's gradient colour
STEEL_DARK = "#3F6D96"
STEEL_DEEP = "#2A5279"
NAVY = "#00008B"  # links and titles
PALE = "#DCE7F1"
AMBER = "#F2A32C"
GREEN = "#2E9E5B"
GREEN_DARK = "#1F7A43"
RED = "#D2453A"
RED_DARK = "#A8302A"
GREY = "#8A9BB0"
INK = "#2B3A4E"
FONT = "Liberation Sans"

PICTURES = {}


def picture(name):
    def register(fn):
        PICTURES[name] = fn
        return fn

    return register


def svg(w, h, body, defs=""):
    head = (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.2" '
        f'baseProfile="tiny" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    )
    if defs:
        head += f"<defs>\n{defs.strip()}\n</defs>\n"
    return head + body.strip() + "\n</svg>\n"


def vgrad(gid, top, bottom, y1=0, y2=1):
    return (
        f'<linearGradient id="{gid}" x1="0" y1="{y1}" x2="0" y2="{y2}">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
    )


def hgrad(gid, left, right):
    return (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0">'
        f'<stop offset="0" stop-color="{left}"/><stop offset="1" stop-color="{right}"/></linearGradient>'
    )


def text(x, y, s, size, fill, bold=False, anchor="start", extra=""):
    weight = ' font-weight="bold"' if bold else ""
    return (
        f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}"{weight} fill="{fill}" '
        f'text-anchor="{anchor}"{extra}>{s}</text>'
    )


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---------------------------------------------------------------- shared motifs


def brand_mark(x, y, size, gid="mark"):
    """The program's mark: a member standing behind an open register, on a steel-blue tile."""
    s = size / 64.0
    return f"""
<g transform="translate({x},{y}) scale({s:.4f})">
  <rect x="0" y="0" width="64" height="64" rx="14" fill="url(#{gid})"/>
  <rect x="0.5" y="0.5" width="63" height="63" rx="13.5" fill="none" stroke="#FFFFFF" stroke-opacity="0.25"/>
  <circle cx="17" cy="22" r="4.6" fill="{PALE}" fill-opacity="0.75"/>
  <circle cx="47" cy="22" r="4.6" fill="{PALE}" fill-opacity="0.75"/>
  <path d="M9,38 C9,31 12,29 17,29 C22,29 25,31 25,38 Z" fill="{PALE}" fill-opacity="0.75"/>
  <path d="M39,38 C39,31 42,29 47,29 C52,29 55,31 55,38 Z" fill="{PALE}" fill-opacity="0.75"/>
  <circle cx="32" cy="17" r="6.8" fill="#FFFFFF"/>
  <path d="M20,38 C20,29 25,26 32,26 C39,26 44,29 44,38 Z" fill="#FFFFFF"/>
  <path d="M32,41 C26,37.5 18,37 10,38.5 L10,52.5 C18,51 26,51.5 32,55 C38,51.5 46,51 54,52.5 L54,38.5 C46,37 38,37.5 32,41 Z"
        fill="{NAVY}" fill-opacity="0.35"/>
  <path d="M32,39.5 C26,36 18,35.5 11,37 L11,50.5 C18,49 26,49.5 32,53 Z" fill="#FFFFFF"/>
  <path d="M32,39.5 C38,36 46,35.5 53,37 L53,50.5 C46,49 38,49.5 32,53 Z" fill="#F4F8FB"/>
  <path d="M32,39.5 L32,53" stroke="{STEEL_DARK}" stroke-width="1.2"/>
  <path d="M15,41.5 C19,40.8 23,41 27,42.3 M15,45.5 C19,44.8 23,45 27,46.3 M37,42.3 C41,41 45,40.8 49,41.5 M37,46.3 C41,45 45,44.8 49,45.5"
        stroke="{STEEL}" stroke-width="1.3" fill="none" stroke-linecap="round"/>
</g>"""


def mark_defs(gid="mark"):
    return vgrad(gid, "#7FA7CA", STEEL_DEEP)


def round_badge(fill_top, fill_bottom, ring, gid):
    """The 48 x 48 round icon of the start window; the glyph is drawn on top in white."""
    defs = vgrad(gid, fill_top, fill_bottom)
    body = f"""
<circle cx="24" cy="25" r="21.5" fill="#000000" fill-opacity="0.12"/>
<circle cx="24" cy="24" r="21.5" fill="url(#{gid})"/>
<circle cx="24" cy="24" r="21" fill="none" stroke="{ring}" stroke-width="1"/>
<path d="M8.5,20 A16,14 0 0 1 39.5,20 A22,16 0 0 0 8.5,20 Z" fill="#FFFFFF" fill-opacity="0.18"/>"""
    return defs, body


def page(x, y, w, h, fold, fill="#FFFFFF", stroke=GREY, sw=1.5):
    """A sheet of paper with a folded top-right corner."""
    return (
        f'<path d="M{x},{y} L{x + w - fold},{y} L{x + w},{y + fold} L{x + w},{y + h} L{x},{y + h} Z" '
        f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'
        f'<path d="M{x + w - fold},{y} L{x + w - fold},{y + fold} L{x + w},{y + fold}" fill="{PALE}" '
        f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'
    )


def person(cx, top, scale, fill, bottom):
    """Head and shoulders 60 units wide; 'top' is the top of the head, 'bottom' where the bust is cut."""
    return (
        f'<g transform="translate({cx},{top}) scale({scale})" fill="{fill}">'
        f'<circle cx="0" cy="17" r="15"/>'
        f'<path d="M-31,{(bottom - top) / scale:.1f} L-31,64 C-31,44 -19,36 0,36 C19,36 31,44 31,64 '
        f'L31,{(bottom - top) / scale:.1f} Z"/></g>'
    )


def backdrop(size, gid="sfondo"):
    """Soft round backdrop of the two large pictures of the start window."""
    c = size / 2
    defs = vgrad(gid, "#EAF1F7", "#C9DAEA")
    body = f"""
<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#{gid})"/>
<circle cx="{c}" cy="{c}" r="{c - 6}" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.8"/>
<circle cx="{c}" cy="{c}" r="{c - 1}" fill="none" stroke="{STEEL}" stroke-width="1.5" stroke-opacity="0.35"/>"""
    return defs, body


# ---------------------------------------------------------------- start window


@picture("iconaProgramma")
def icona_programma():
    return svg(64, 64, brand_mark(0, 0, 64), mark_defs())


@picture("icoNome")
def ico_nome():
    # "Quirvane" in bold 60 px is 260 px wide; mark 70 + gap 18 -> group 348 wide.
    x0 = (600 - 348) / 2
    body = brand_mark(x0, 5, 70)
    body += text(x0 + 88, 62, "Quirvane", 60, NAVY, bold=True)
    return svg(600, 80, body, mark_defs())


@picture("imgSottotitolo")
def img_sottotitolo():
    # The whole line in 16 px is about 680 px wide: centre it between two fading rules.
    defs = hgrad("filoS", "#FFFFFF", STEEL) + hgrad("filoD", STEEL, "#FFFFFF")
    body = f"""
<rect x="6" y="14.5" width="84" height="1.5" fill="url(#filoS)"/>
<circle cx="94" cy="15.25" r="2.5" fill="{STEEL}"/>
<rect x="810" y="14.5" width="84" height="1.5" fill="url(#filoD)"/>
<circle cx="806" cy="15.25" r="2.5" fill="{STEEL}"/>
<text x="450" y="20.5" font-family="{FONT}" font-size="16" text-anchor="middle" fill="{STEEL_DEEP}">"""
    body += f'<tspan font-weight="bold" fill="{NAVY}">Il software per le associazioni:</tspan>'
    body += " tenuta del Libro Soci e archiviazione dei dati anagrafici dei soci</text>"
    return svg(900, 30, body, defs)


@picture("imgAnagrafica")
def img_anagrafica():
    defs, body = backdrop(368)
    defs += vgrad("cassetta", "#5B88B0", STEEL_DEEP) + vgrad("bordo", "#7FA7CA", "#5B88B0")
    defs += vgrad("foto", "#D7E4F0", "#B7CCE0")
    # index cards standing in the box, each with a coloured tab
    cards = ""
    for top, tab, col in [(176, 234, STEEL), (190, 184, AMBER), (204, 130, GREEN)]:
        cards += (
            f'<rect x="{tab}" y="{top - 14}" width="44" height="18" rx="4" fill="{col}"/>'
            f'<rect x="{tab + 8}" y="{top - 9}" width="28" height="3" rx="1.5" fill="#FFFFFF" fill-opacity="0.7"/>'
            f'<rect x="86" y="{top}" width="196" height="60" rx="6" fill="#FFFFFF" stroke="#B9CBDD" stroke-width="1.5"/>'
        )
    # the member card lifted out of the box
    card = f"""
<g transform="translate(-18,-6) rotate(-9 170 118)">
  <rect x="80" y="50" width="180" height="136" rx="10" fill="#000000" fill-opacity="0.12" transform="translate(5,6)"/>
  <rect x="80" y="50" width="180" height="136" rx="10" fill="#FFFFFF" stroke="#AFC4D8" stroke-width="1.5"/>
  <path d="M90,50 L250,50 A10,10 0 0 1 260,60 L260,76 L80,76 L80,60 A10,10 0 0 1 90,50 Z" fill="{STEEL}"/>
  <text x="93" y="68" font-family="{FONT}" font-size="12.5" font-weight="bold" fill="#FFFFFF">SCHEDA SOCIO</text>
  <circle cx="243" cy="63" r="5.5" fill="{AMBER}"/>
  <rect x="92" y="87" width="56" height="66" rx="5" fill="url(#foto)"/>
  <g transform="translate(120,95) scale(0.7)" fill="{STEEL_DARK}">
    <circle cx="0" cy="17" r="15"/><path d="M-30,70 C-30,46 -19,37 0,37 C19,37 30,46 30,70 Z"/>
  </g>
  <rect x="158" y="90" width="86" height="8" rx="4" fill="{NAVY}" fill-opacity="0.85"/>
  <rect x="158" y="107" width="68" height="6" rx="3" fill="#B4C6D8"/>
  <rect x="158" y="120" width="80" height="6" rx="3" fill="#B4C6D8"/>
  <rect x="158" y="133" width="56" height="6" rx="3" fill="#B4C6D8"/>
  <rect x="158" y="146" width="74" height="6" rx="3" fill="#B4C6D8"/>
  <rect x="92" y="162" width="156" height="1.5" fill="#D4E0EB"/>
  <rect x="92" y="170" width="44" height="6" rx="3" fill="{STEEL}" fill-opacity="0.55"/>
  <rect x="206" y="167" width="42" height="13" rx="6.5" fill="{GREEN}"/>
  <path d="M219.5,173.5 l4,4 l8,-8" stroke="#FFFFFF" stroke-width="2.2" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
</g>"""
    box = f"""
<ellipse cx="184" cy="318" rx="122" ry="10" fill="{STEEL_DEEP}" fill-opacity="0.18"/>
<path d="M70,226 L298,226 L290,312 A8,8 0 0 1 282,318 L86,318 A8,8 0 0 1 78,312 Z" fill="url(#cassetta)"/>
<rect x="66" y="218" width="236" height="16" rx="5" fill="url(#bordo)"/>
<rect x="66" y="218" width="236" height="3" rx="1.5" fill="#FFFFFF" fill-opacity="0.35"/>
<rect x="148" y="252" width="72" height="30" rx="5" fill="#FFFFFF" fill-opacity="0.92" stroke="{STEEL_DEEP}" stroke-width="2"/>
<text x="184" y="271.5" font-family="{FONT}" font-size="12" font-weight="bold" fill="{STEEL_DEEP}" text-anchor="middle">SOCI</text>
<path d="M160,296 L208,296" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round"/>"""
    return svg(368, 368, body + cards + box + card, defs)


@picture("imgRegistro")
def img_registro():
    defs, body = backdrop(368)
    defs += vgrad("copertina", "#3C679A", "#1F3F6E")
    defs += hgrad("paginaS", "#F2F6FA", "#FFFFFF") + hgrad("paginaD", "#FFFFFF", "#F2F6FA")
    defs += hgrad("piega", "#C9D6E3", "#FFFFFF")
    # ruled rows, a margin line, and the members already entered (order number, name, card number)
    rows = "".join(
        f'<path d="M58,{y} L176,{y} M192,{y} L310,{y}" stroke="#C3D3E2" stroke-width="1.3"/>'
        for y in range(150, 260, 19)
    )
    rows += f'<path d="M82,137 L82,245 M286,137 L286,245" stroke="{RED}" stroke-opacity="0.45" stroke-width="1.2"/>'
    entries = ""
    for k, width in enumerate([72, 58, 66, 50, 62]):
        y = 150 + k * 19 - 8
        entries += f'<rect x="63" y="{y}" width="14" height="5" rx="2" fill="{STEEL}" fill-opacity="0.85"/>'
        entries += f'<rect x="88" y="{y}" width="{width}" height="5" rx="2.5" fill="{INK}" fill-opacity="0.55"/>'
    for k, width in enumerate([64, 76, 56]):
        y = 150 + k * 19 - 8
        entries += f'<rect x="198" y="{y}" width="{width}" height="5" rx="2.5" fill="{INK}" fill-opacity="0.55"/>'
        entries += f'<rect x="291" y="{y}" width="15" height="5" rx="2" fill="{STEEL}" fill-opacity="0.85"/>'
    # the row being written
    entries += f'<rect x="198" y="{150 + 3 * 19 - 8}" width="16" height="5" rx="2.5" fill="{INK}" fill-opacity="0.55"/>'
    book = f"""
<ellipse cx="184" cy="290" rx="150" ry="12" fill="{STEEL_DEEP}" fill-opacity="0.18"/>
<path d="M34,112 L334,112 L334,272 A8,8 0 0 1 326,280 L200,280 L184,288 L168,280 L42,280 A8,8 0 0 1 34,272 Z" fill="url(#copertina)"/>
<path d="M46,266 C90,260 146,262 184,278 C222,262 278,260 322,266 L322,272 C278,266 222,268 184,284 C146,268 90,266 46,272 Z" fill="#E3EBF3"/>
<path d="M46,260 C90,254 146,256 184,272 C222,256 278,254 322,260 L322,266 C278,260 222,262 184,278 C146,262 90,260 46,266 Z" fill="#EEF3F8"/>
<path d="M184,110 C146,94 90,92 46,100 L46,260 C90,254 146,256 184,272 Z" fill="url(#paginaS)"/>
<path d="M184,110 C222,94 278,92 322,100 L322,260 C278,254 222,256 184,272 Z" fill="url(#paginaD)"/>
<path d="M170,108 C176,109 180,110 184,112 L184,272 C180,268 176,266 170,265 Z" fill="url(#piega)" fill-opacity="0.9"/>
<path d="M184,110 L184,272" stroke="#AFC2D6" stroke-width="1.5"/>
<text x="115" y="127" font-family="{FONT}" font-size="13" font-weight="bold" fill="{NAVY}" text-anchor="middle">LIBRO SOCI</text>
<text x="253" y="127" font-family="{FONT}" font-size="11" fill="{STEEL_DARK}" text-anchor="middle">Pag. 12</text>"""
    ribbon = f'<path d="M120,268 L120,316 L128,308 L136,316 L136,266 Z" fill="{RED}"/>'
    ribbon += f'<path d="M120,268 L136,266 L136,272 L120,274 Z" fill="{RED_DARK}"/>'
    # a pen resting on the row being written: tip at the origin, body along +x
    pen = f"""
<g transform="translate(216,201) rotate(36)">
  <rect x="16" y="-7" width="118" height="14" rx="5" fill="#000000" fill-opacity="0.12" transform="translate(-3,7)"/>
  <path d="M0,0 L16,-7 L16,7 Z" fill="#F3D9A8"/>
  <path d="M0,0 L6,-2.6 L6,2.6 Z" fill="{INK}"/>
  <rect x="16" y="-7" width="96" height="14" fill="{AMBER}"/>
  <rect x="16" y="-7" width="96" height="5" fill="#FFFFFF" fill-opacity="0.25"/>
  <rect x="96" y="-9" width="6" height="18" fill="#B9C7D6"/>
  <rect x="106" y="-8" width="28" height="16" rx="4" fill="{STEEL_DEEP}"/>
</g>"""
    return svg(368, 368, body + book + rows + entries + ribbon + pen, defs)


def big_button(label, glyph):
    defs = vgrad("faccia", "#80A8CB", "#4E7CA6")
    body = f"""
<rect x="4" y="8" width="434" height="67" rx="16" fill="{STEEL_DEEP}"/>
<rect x="4" y="3" width="434" height="67" rx="16" fill="url(#faccia)"/>
<rect x="4.75" y="3.75" width="432.5" height="65.5" rx="15.25" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="1.5"/>
<path d="M20,4.5 L422,4.5 A15,15 0 0 1 436,16 L436,30 C300,38 142,38 6,30 L6,16 A15,15 0 0 1 20,4.5 Z" fill="#FFFFFF" fill-opacity="0.12"/>
<circle cx="44" cy="36.5" r="25" fill="#FFFFFF" fill-opacity="0.95"/>
<g transform="translate(44,36.5)">{glyph}</g>
<path d="M404,25 L415,36.5 L404,48" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>"""
    # the label sits centred between the glyph disc and the chevron (ARCHIVIO ANAGRAFICO: 286 px)
    cx = (69 + 396) / 2
    body += text(cx, 45.5, label, 24, "#1F3F6E", bold=True, anchor="middle", extra=' fill-opacity="0.35"')
    body += text(cx, 44.5, label, 24, "#FFFFFF", bold=True, anchor="middle")
    return svg(442, 79, body, defs)


@picture("btnAnagrafica")
def btn_anagrafica():
    glyph = f"""
<rect x="-15" y="-11" width="30" height="22" rx="3" fill="none" stroke="{STEEL_DARK}" stroke-width="2.4"/>
<circle cx="-6.5" cy="-2.5" r="3.6" fill="{STEEL_DARK}"/>
<path d="M-12,7 C-12,2.5 -10,1.5 -6.5,1.5 C-3,1.5 -1,2.5 -1,7 Z" fill="{STEEL_DARK}"/>
<path d="M3,-4 L11,-4 M3,1 L11,1 M3,6 L8,6" stroke="{STEEL_DARK}" stroke-width="2" stroke-linecap="round"/>"""
    return big_button("ARCHIVIO ANAGRAFICO", glyph)


@picture("btnRegistro")
def btn_registro():
    glyph = f"""
<path d="M0,-7 C-5,-10.5 -11,-11 -16,-9.5 L-16,10 C-11,8.5 -5,9 0,12 C5,9 11,8.5 16,10 L16,-9.5 C11,-11 5,-10.5 0,-7 Z"
      fill="none" stroke="{STEEL_DARK}" stroke-width="2.4" stroke-linejoin="round"/>
<path d="M0,-7 L0,12" stroke="{STEEL_DARK}" stroke-width="2"/>
<path d="M-12,-3 C-9,-3.6 -6,-3.4 -4,-2.6 M-12,2 C-9,1.4 -6,1.6 -4,2.4 M4,-2.6 C6,-3.4 9,-3.6 12,-3 M4,2.4 C6,1.6 9,1.4 12,2"
      stroke="{STEEL_DARK}" stroke-width="1.8" fill="none" stroke-linecap="round"/>"""
    return big_button("LIBRO SOCI", glyph)


@picture("imgInfo")
def img_info():
    defs, body = round_badge("#86ADCF", "#3F6D96", STEEL_DEEP, "tondo")
    body += '<circle cx="24" cy="14" r="3.4" fill="#FFFFFF"/>'
    body += '<path d="M19.5,20 L26.8,20 L26.8,33 L29,33 L29,36.5 L19.5,36.5 L19.5,33 L21.7,33 L21.7,23.5 L19.5,23.5 Z" fill="#FFFFFF"/>'
    return svg(48, 48, body, defs)


@picture("imgGuida")
def img_guida():
    defs, body = round_badge("#86ADCF", "#3F6D96", STEEL_DEEP, "tondo")
    body += (
        '<path d="M17.5,18.5 C17.5,14 20.5,11.5 24.3,11.5 C28.3,11.5 31,14 31,17.5 C31,20.5 29.2,22 27.4,23.3 '
        'C25.9,24.4 25.3,25.2 25.3,27.5" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
    )
    body += '<circle cx="25.3" cy="34.5" r="2.7" fill="#FFFFFF"/>'
    return svg(48, 48, body, defs)


@picture("imgCopyright")
def img_copyright():
    defs, body = round_badge("#86ADCF", "#3F6D96", STEEL_DEEP, "tondo")
    x1, y1 = arc_point(24, 24, 6.2, -48)
    x2, y2 = arc_point(24, 24, 6.2, 48)
    body += '<circle cx="24" cy="24" r="13" fill="none" stroke="#FFFFFF" stroke-width="2.6"/>'
    body += (
        f'<path d="M{x1:.2f},{y1:.2f} A6.2,6.2 0 1 0 {x2:.2f},{y2:.2f}" stroke="#FFFFFF" stroke-width="2.8" '
        f'fill="none" stroke-linecap="round"/>'
    )
    return svg(48, 48, body, defs)


@picture("imgEsci")
def img_esci():
    defs, body = round_badge("#E4776B", RED_DARK, "#8E2620", "tondoRosso")
    x1, y1 = arc_point(24, 25, 10.5, -55)
    x2, y2 = arc_point(24, 25, 10.5, 235)
    body += (
        f'<path d="M{x1:.2f},{y1:.2f} A10.5,10.5 0 1 1 {x2:.2f},{y2:.2f}" stroke="#FFFFFF" stroke-width="3.6" '
        f'fill="none" stroke-linecap="round"/>'
    )
    body += '<path d="M24,11 L24,24" stroke="#FFFFFF" stroke-width="3.6" stroke-linecap="round"/>'
    return svg(48, 48, body, defs)


def globe(cx, cy, r, gid, sw=1.1):
    """A globe with meridians and parallels, radius r."""
    return f"""
<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>
<g fill="none" stroke="#FFFFFF" stroke-width="{sw}" stroke-opacity="0.9">
  <ellipse cx="{cx}" cy="{cy}" rx="{r * 0.42:.2f}" ry="{r}"/>
  <path d="M{cx},{cy - r} L{cx},{cy + r} M{cx - r},{cy} L{cx + r},{cy}"/>
  <path d="M{cx - r * 0.87:.2f},{cy - r * 0.5:.2f} C{cx - r * 0.4:.2f},{cy - r * 0.38:.2f} {cx + r * 0.4:.2f},{cy - r * 0.38:.2f} {cx + r * 0.87:.2f},{cy - r * 0.5:.2f}"/>
  <path d="M{cx - r * 0.87:.2f},{cy + r * 0.5:.2f} C{cx - r * 0.4:.2f},{cy + r * 0.38:.2f} {cx + r * 0.4:.2f},{cy + r * 0.38:.2f} {cx + r * 0.87:.2f},{cy + r * 0.5:.2f}"/>
</g>
<circle cx="{cx}" cy="{cy}" r="{r - sw / 2:.2f}" fill="none" stroke="{STEEL_DEEP}" stroke-width="{sw}"/>"""


@picture("imgSito")
def img_sito():
    # "Quirvane Software" 14 px = 116 px, bullet, "www.quirvane.it" bold 14 px = 107 px; globe 16 px in front.
    total = 16 + 8 + 116 + 22 + 107
    x0 = (961 - total) / 2
    defs = hgrad("filoS", "#FFFFFF", STEEL) + hgrad("filoD", STEEL, "#FFFFFF") + vgrad("mondo", "#86ADCF", STEEL_DARK)
    body = f"""
<rect x="40" y="10.5" width="{x0 - 56:.1f}" height="1" fill="url(#filoS)"/>
<rect x="{x0 + total + 16:.1f}" y="10.5" width="{961 - 40 - (x0 + total + 16):.1f}" height="1" fill="url(#filoD)"/>
{globe(x0 + 8, 11, 7.5, "mondo", 0.9)}"""
    body += text(x0 + 24, 16, "Quirvane Software", 14, STEEL_DEEP)
    body += f'<circle cx="{x0 + 24 + 116 + 11:.1f}" cy="11" r="2" fill="{STEEL}"/>'
    body += text(x0 + 24 + 116 + 22, 16, "www.quirvane.it", 14, NAVY, bold=True)
    return svg(961, 22, body, defs)


# ---------------------------------------------------------------- password windows


def padlock(cx, cy, s):
    return f"""
<g transform="translate({cx},{cy}) scale({s})">
  <path d="M-9,-2 L-9,-10 A9,9 0 0 1 9,-10 L9,-2" fill="none" stroke="#D5DFEA" stroke-width="4.5"/>
  <path d="M-9,-2 L-9,-10 A9,9 0 0 1 9,-10 L9,-2" fill="none" stroke="#FFFFFF" stroke-width="1.6" stroke-opacity="0.7" transform="translate(-1,0)"/>
  <rect x="-14" y="-3" width="28" height="22" rx="4" fill="{AMBER}"/>
  <rect x="-14" y="-3" width="28" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.25"/>
  <circle cx="0" cy="6" r="3.4" fill="{STEEL_DEEP}"/>
  <path d="M-1.6,7 L1.6,7 L2.3,13 L-2.3,13 Z" fill="{STEEL_DEEP}"/>
</g>"""


def key(cx, cy, s):
    return f"""
<g transform="translate({cx},{cy}) rotate(-40) scale({s})">
  <circle cx="-10" cy="0" r="10" fill="{AMBER}"/>
  <circle cx="-13" cy="0" r="3.6" fill="{STEEL_DEEP}"/>
  <path d="M-1,-3.2 L20,-3.2 L20,3.2 L17,3.2 L17,8 L12.5,8 L12.5,3.2 L9.5,3.2 L9.5,6.5 L5.5,6.5 L5.5,3.2 L-1,3.2 Z" fill="{AMBER}"/>
  <path d="M-1,-3.2 L20,-3.2 L20,-1.2 L-1,-1.2 Z" fill="#FFFFFF" fill-opacity="0.3"/>
</g>"""


def banner_box(w, h, gid, rx=12):
    """The deep blue banner shared by the dialog windows, with soft rings on the right."""
    defs = (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="#16337A"/><stop offset="0.55" stop-color="{STEEL_DARK}"/>'
        f'<stop offset="1" stop-color="{STEEL}"/></linearGradient>'
    )
    body = f'<rect x="0" y="0" width="{w}" height="{h}" rx="{rx}" fill="url(#{gid})"/>'
    body += (
        f'<path d="M{w - 150},{h} A{h * 1.1:.1f},{h * 1.1:.1f} 0 0 1 {w},{h * 0.08:.1f} L{w},{h - rx} '
        f'A{rx},{rx} 0 0 1 {w - rx},{h} Z" fill="#FFFFFF" fill-opacity="0.07"/>'
    )
    body += (
        f'<path d="M{w - 85},{h} A{h * 0.8:.1f},{h * 0.8:.1f} 0 0 1 {w},{h * 0.35:.1f} L{w},{h - rx} '
        f'A{rx},{rx} 0 0 1 {w - rx},{h} Z" fill="#FFFFFF" fill-opacity="0.07"/>'
    )
    body += (
        f'<rect x="0.75" y="0.75" width="{w - 1.5}" height="{h - 1.5}" rx="{rx - 0.75}" fill="none" '
        f'stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="1.5"/>'
    )
    return defs, body


@picture("logoPassword")
def logo_password():
    defs, body = banner_box(420, 90, "banner")
    body += '<circle cx="52" cy="45" r="31" fill="#FFFFFF" fill-opacity="0.14"/>'
    body += '<circle cx="52" cy="45" r="25" fill="#FFFFFF" fill-opacity="0.14"/>'
    body += padlock(52, 45, 1.15)
    body += text(100, 48, "Quirvane", 36, "#FFFFFF", bold=True)
    body += text(101, 70, "Accesso riservato agli utenti autorizzati", 14, "#DCE7F1")
    return svg(420, 90, body, defs)


@picture("logoCambiaPassword")
def logo_cambia_password():
    defs, body = banner_box(420, 90, "banner")
    body += '<circle cx="52" cy="45" r="31" fill="#FFFFFF" fill-opacity="0.14"/>'
    body += '<circle cx="52" cy="45" r="25" fill="#FFFFFF" fill-opacity="0.14"/>'
    body += key(54, 45, 1.1)
    body += text(100, 48, "Cambia password", 32, "#FFFFFF", bold=True)
    body += text(101, 70, "Quirvane · modifica della password di accesso", 14, "#DCE7F1")
    return svg(420, 90, body, defs)


# ---------------------------------------------------------------- data folder


def folder_glyph(x, y, s, fill, tab):
    """A closed folder, 24 x 18 units at scale 1, top left at (x, y)."""
    return (
        f'<g transform="translate({x},{y}) scale({s})">'
        f'<path d="M0,3 L0,1.2 Q0,0 1.2,0 L8,0 L10.5,3 Z" fill="{tab}"/>'
        f'<rect x="0" y="3" width="24" height="15" rx="1.6" fill="{fill}"/>'
        f'<rect x="0" y="5.2" width="24" height="1.1" fill="{tab}" fill-opacity="0.55"/></g>'
    )


@picture("imgCartella")
def img_cartella():
    defs, body = round_badge("#86ADCF", "#3F6D96", STEEL_DEEP, "tondo")
    body += folder_glyph(11.5, 14, 1.04, "#FFFFFF", "#DCE7F1")
    return svg(48, 48, body, defs)


@picture("logoCartellaDati")
def logo_cartella_dati():
    defs, body = banner_box(560, 70, "banner", rx=0)
    body += '<circle cx="42" cy="35" r="24" fill="#FFFFFF"/>'
    body += folder_glyph(28.5, 25, 1.15, STEEL_DARK, "#86ADCF")
    body += text(82, 44, "Cartella dei dati", 26, "#FFFFFF", bold=True)
    body += text(540, 44, "Quirvane", 15, "#FFFFFF", bold=True, anchor="end", extra=' fill-opacity="0.75"')
    return svg(560, 70, body, defs)


# ---------------------------------------------------------------- backup


def backup_glyph(x, y, s, fill, arrow):
    """A drive with a circling arrow, 26 x 24 units at scale 1, top left at (x, y)."""
    return (
        f'<g transform="translate({x},{y}) scale({s})">'
        f'<path d="M6.5,5.5 A8.5,8.5 0 1 1 4.2,12.8" stroke="{fill}" stroke-width="2.6" fill="none" '
        f'stroke-linecap="round"/>'
        f'<path d="M2.2,2.2 L8.8,3.6 L4.6,8.8 Z" fill="{fill}"/>'
        f'<rect x="3" y="15" width="20" height="9" rx="1.8" fill="{fill}"/>'
        f'<rect x="5.5" y="18.6" width="8" height="1.8" rx="0.9" fill="{arrow}"/>'
        f'<circle cx="19" cy="19.5" r="1.4" fill="{arrow}"/></g>'
    )


@picture("imgBackup")
def img_backup():
    defs, body = round_badge("#86ADCF", "#3F6D96", STEEL_DEEP, "tondo")
    body += backup_glyph(11, 10.5, 1.0, "#FFFFFF", STEEL_DARK)
    return svg(48, 48, body, defs)


@picture("logoBackup")
def logo_backup():
    defs, body = banner_box(640, 70, "banner", rx=0)
    body += '<circle cx="42" cy="35" r="24" fill="#FFFFFF"/>'
    body += backup_glyph(29, 22.5, 1.0, STEEL_DARK, "#FFFFFF")
    body += text(82, 44, "Copia di sicurezza dei dati", 26, "#FFFFFF", bold=True)
    body += text(620, 44, "Quirvane", 15, "#FFFFFF", bold=True, anchor="end", extra=' fill-opacity="0.75"')
    return svg(640, 70, body, defs)


# ---------------------------------------------------------------- help, information, splash


@picture("logoGuida")
def logo_guida():
    defs, body = banner_box(670, 70, "banner", rx=0)
    body += '<circle cx="42" cy="35" r="24" fill="#FFFFFF"/>'
    body += (
        f'<path d="M34.5,29.5 C34.5,24.5 38,22 42.3,22 C46.8,22 50,24.8 50,28.6 C50,31.9 48,33.5 46,35 '
        f'C44.3,36.2 43.6,37.2 43.6,39.8" stroke="{STEEL_DARK}" stroke-width="4.4" fill="none" '
        f'stroke-linecap="round" stroke-linejoin="round"/><circle cx="43.6" cy="47.5" r="3" fill="{STEEL_DARK}"/>'
    )
    body += text(82, 44, "Guida all’utilizzo del software", 26, "#FFFFFF", bold=True)
    body += text(650, 44, "Quirvane", 15, "#FFFFFF", bold=True, anchor="end", extra=' fill-opacity="0.75"')
    return svg(670, 70, body, defs)


@picture("imgPDF")
def img_pdf():
    body = page(6.5, 2.5, 20, 27, 7)
    body += f'<path d="M10.5,13 L22.5,13 M10.5,16.5 L22.5,16.5 M10.5,20 L19,20" stroke="#B4C3D3" stroke-width="1.4"/>'
    body += f'<rect x="2" y="18" width="20" height="11" rx="2" fill="{RED}"/>'
    body += text(12, 26.8, "PDF", 8.5, "#FFFFFF", bold=True, anchor="middle")
    return svg(32, 32, body)


@picture("logoInfo")
def logo_info():
    defs = mark_defs() + vgrad("carta", "#FFFFFF", "#EAF1F7")
    body = f"""
<rect x="1" y="1" width="478" height="118" rx="14" fill="url(#carta)" stroke="{STEEL}" stroke-width="2"/>
<path d="M15,1 L126,1 L126,119 L15,119 A14,14 0 0 1 1,105 L1,15 A14,14 0 0 1 15,1 Z" fill="{STEEL}" fill-opacity="0.12"/>
{brand_mark(23, 20, 80)}
<rect x="148" y="74" width="60" height="3" rx="1.5" fill="{AMBER}"/>"""
    body += text(146, 58, "Quirvane", 46, NAVY, bold=True)
    body += text(147, 98, "Libro Soci e archivio anagrafico per associazioni", 14, STEEL_DEEP)
    return svg(480, 120, body, defs)


@picture("imgEmail")
def img_email():
    body = f"""
<rect x="2.5" y="6.5" width="27" height="19" rx="2.5" fill="#EAF1F8" stroke="{STEEL_DARK}" stroke-width="1.5"/>
<path d="M3.5,24.5 L13,16 M28.5,24.5 L19,16" stroke="{STEEL_DARK}" stroke-width="1.3" fill="none"/>
<path d="M3,7.5 L16,18 L29,7.5" fill="#FFFFFF" stroke="{STEEL_DARK}" stroke-width="1.5" stroke-linejoin="round"/>"""
    return svg(32, 32, body)


@picture("imgWeb")
def img_web():
    defs = vgrad("mondo", "#86ADCF", STEEL_DARK)
    return svg(32, 32, globe(16, 16, 13.5, "mondo", 1.2), defs)


@picture("logoSplash")
def logo_splash():
    defs, body = banner_box(520, 260, "banner", rx=16)
    defs += mark_defs()
    body += brand_mark(224, 26, 72)
    body += text(260, 152, "Quirvane", 54, "#FFFFFF", bold=True, anchor="middle")
    body += text(260, 180, "S O F T W A R E", 15, "#DCE7F1", bold=True, anchor="middle")
    body += f'<rect x="180" y="198" width="160" height="1.5" fill="#FFFFFF" fill-opacity="0.45"/>'
    body += f'<rect x="245" y="197" width="30" height="3.5" rx="1.75" fill="{AMBER}"/>'
    body += text(260, 230, "www.quirvane.it  ·  info@quirvane.it", 14, "#FFFFFF", anchor="middle")
    return svg(520, 260, body, defs)


# ---------------------------------------------------------------- working windows: 32 x 32 icons


def plus_badge(cx, cy, fill=GREEN):
    return (
        f'<circle cx="{cx}" cy="{cy}" r="7" fill="{fill}" stroke="#FFFFFF" stroke-width="1.5"/>'
        f'<path d="M{cx - 3.6},{cy} L{cx + 3.6},{cy} M{cx},{cy - 3.6} L{cx},{cy + 3.6}" stroke="#FFFFFF" '
        f'stroke-width="2" stroke-linecap="round"/>'
    )


def text_lines(x, y, widths, step=3.5, colour="#B4C3D3"):
    return "".join(
        f'<path d="M{x},{y + i * step} L{x + w},{y + i * step}" stroke="{colour}" stroke-width="1.4"/>'
        for i, w in enumerate(widths)
    )


@picture("icoNuovo")
def ico_nuovo():
    body = page(5.5, 2.5, 19, 25, 6) + text_lines(9, 11, [11, 11, 8, 10])
    body += plus_badge(23, 23)
    return svg(32, 32, body)


@picture("icoSalva")
def ico_salva():
    defs = vgrad("disco", "#5B88B0", STEEL_DEEP)
    body = f"""
<path d="M4,5 A2,2 0 0 1 6,3 L24,3 L29,8 L29,27 A2,2 0 0 1 27,29 L6,29 A2,2 0 0 1 4,27 Z" fill="url(#disco)"/>
<rect x="9" y="3" width="14" height="9" rx="1" fill="{PALE}"/>
<rect x="18" y="4.5" width="3" height="6" rx="0.5" fill="{STEEL_DEEP}"/>
<rect x="8" y="16" width="17" height="13" rx="1.5" fill="#FFFFFF"/>
<path d="M11,20 L22,20 M11,23.5 L22,23.5" stroke="#B4C3D3" stroke-width="1.4"/>"""
    return svg(32, 32, body, defs)


@picture("icoAnonimizza")
def ico_anonimizza():
    # A member's card whose person is crossed out: the data erased, the card kept.
    body = f'''<rect x="2.5" y="5.5" width="27" height="21" rx="2.5" fill="#FFFFFF" stroke="{STEEL}" stroke-width="1.5"/>
<circle cx="11" cy="13" r="3.4" fill="{PALE}" stroke="{GREY}" stroke-width="1.2"/>
<path d="M5.5,23 C5.5,18.8 7.8,17.6 11,17.6 C14.2,17.6 16.5,18.8 16.5,23 Z" fill="{PALE}" stroke="{GREY}" stroke-width="1.2"/>
<path d="M19.5,12 L26.5,12 M19.5,16 L26.5,16 M19.5,20 L24.5,20" stroke="#B4C3D3" stroke-width="1.4"/>
<path d="M4.5,27.5 L27.5,4.5" stroke="{RED}" stroke-width="2.6" stroke-linecap="round"/>'''
    return svg(32, 32, body)


@picture("icoDuplica")
def ico_duplica():
    body = page(3.5, 2.5, 16, 21, 5, fill=PALE, stroke=STEEL)
    body += page(11.5, 8.5, 17, 21, 5) + text_lines(14.5, 16, [9, 9, 6, 8])
    return svg(32, 32, body)


def nav_arrow(kind):
    defs = vgrad("freccia", "#86ADCF", STEEL_DARK)
    body = f'<rect x="1.5" y="1.5" width="29" height="29" rx="7" fill="url(#freccia)" stroke="{STEEL_DEEP}" stroke-width="1"/>'
    body += '<path d="M3,9 A7,7 0 0 1 9,2.5 L23,2.5 A7,7 0 0 1 29,9 L29,12 C20,14 12,14 3,12 Z" fill="#FFFFFF" fill-opacity="0.18"/>'
    if kind == "primo":
        body += '<path d="M21,9 L12.5,16 L21,23 Z" fill="#FFFFFF"/><rect x="9" y="9" width="3" height="14" rx="1" fill="#FFFFFF"/>'
    elif kind == "indietro":
        body += '<path d="M20,8.5 L10.5,16 L20,23.5 Z" fill="#FFFFFF"/>'
    elif kind == "avanti":
        body += '<path d="M12,8.5 L21.5,16 L12,23.5 Z" fill="#FFFFFF"/>'
    else:
        body += '<path d="M11,9 L19.5,16 L11,23 Z" fill="#FFFFFF"/><rect x="20" y="9" width="3" height="14" rx="1" fill="#FFFFFF"/>'
    return svg(32, 32, body, defs)


for _kind in ("primo", "indietro", "avanti", "ultimo"):
    PICTURES["ico" + _kind.capitalize()] = (lambda k: (lambda: nav_arrow(k)))(_kind)


def magnifier(cx, cy, r, handle_len=9, plus=False):
    a = math.radians(45)
    hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
    ex, ey = hx + handle_len * math.cos(a), hy + handle_len * math.sin(a)
    out = (
        f'<path d="M{hx:.2f},{hy:.2f} L{ex:.2f},{ey:.2f}" stroke="{STEEL_DEEP}" stroke-width="4.6" stroke-linecap="round"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#E6F0F8" fill-opacity="0.9" stroke="{STEEL_DARK}" stroke-width="2.6"/>'
        f'<path d="M{cx - r * 0.55:.2f},{cy - r * 0.1:.2f} A{r * 0.58:.2f},{r * 0.58:.2f} 0 0 1 {cx - r * 0.05:.2f},{cy - r * 0.58:.2f}" '
        f'stroke="#FFFFFF" stroke-width="1.8" fill="none" stroke-linecap="round"/>'
    )
    if plus:
        out += (
            f'<path d="M{cx - r * 0.5:.2f},{cy} L{cx + r * 0.5:.2f},{cy} M{cx},{cy - r * 0.5:.2f} L{cx},{cy + r * 0.5:.2f}" '
            f'stroke="{STEEL_DEEP}" stroke-width="2.2" stroke-linecap="round"/>'
        )
    return out


@picture("icoTrova")
def ico_trova():
    return svg(32, 32, magnifier(13, 13, 9, 10))


@picture("icoZoom")
def ico_zoom():
    return svg(32, 32, magnifier(13, 13, 9, 10, plus=True))


@picture("icoAnteprima")
def ico_anteprima():
    body = page(3.5, 2.5, 19, 25, 6) + text_lines(7, 11, [11, 11, 7])
    body += magnifier(19.5, 19.5, 6, 6)
    return svg(32, 32, body)


@picture("icoStampa")
def ico_stampa():
    defs = vgrad("stampante", "#86ADCF", STEEL_DARK)
    body = f"""
<path d="M8.5,13 L8.5,3.5 L20,3.5 L23.5,7 L23.5,13" fill="#FFFFFF" stroke="{GREY}" stroke-width="1.3" stroke-linejoin="round"/>
<rect x="2.5" y="11.5" width="27" height="13" rx="3" fill="url(#stampante)"/>
<circle cx="25" cy="15.5" r="1.3" fill="{GREEN}"/>
<rect x="7" y="20" width="18" height="9.5" fill="#FFFFFF" stroke="{GREY}" stroke-width="1.3"/>
<path d="M10,23.5 L22,23.5 M10,26.5 L19,26.5" stroke="#B4C3D3" stroke-width="1.3"/>
<rect x="5.5" y="19" width="21" height="2" rx="1" fill="{STEEL_DEEP}"/>"""
    return svg(32, 32, body, defs)


@picture("icoTessera")
def ico_tessera():
    defs = vgrad("tessera", "#86ADCF", STEEL_DARK)
    body = f"""
<rect x="2.5" y="6.5" width="27" height="19" rx="2.5" fill="#FFFFFF" stroke="{GREY}" stroke-width="1.3"/>
<path d="M2.5,12 L2.5,9 A2.5,2.5 0 0 1 5,6.5 L27,6.5 A2.5,2.5 0 0 1 29.5,9 L29.5,12 Z" fill="url(#tessera)"/>
<rect x="5.5" y="14.5" width="7" height="8.5" rx="1" fill="{PALE}" stroke="{GREY}" stroke-width="1"/>
<circle cx="9" cy="17.6" r="1.7" fill="{STEEL_DARK}"/>
<path d="M6.4,22.6 A2.6,2.6 0 0 1 11.6,22.6 Z" fill="{STEEL_DARK}"/>
<path d="M15,16 L26,16 M15,19 L23,19" stroke="#B4C3D3" stroke-width="1.4"/>
<rect x="22" y="20.5" width="4.5" height="3.5" fill="{STEEL_DEEP}"/>"""
    return svg(32, 32, body, defs)


@picture("icoEsporta")
def ico_esporta():
    grid = "".join(f'<path d="M4,{y} L22,{y}" stroke="#B9CBB9" stroke-width="1"/>' for y in (12.5, 17, 21.5))
    grid += "".join(f'<path d="M{x},8 L{x},26" stroke="#B9CBB9" stroke-width="1"/>' for x in (10, 16))
    body = f"""
<rect x="3.5" y="3.5" width="19" height="23" rx="1.5" fill="#FFFFFF" stroke="{GREY}" stroke-width="1.3"/>
<rect x="4.15" y="4.15" width="17.7" height="4" fill="{GREEN}"/>
{grid}
<path d="M17,19 L24,19 L24,15 L30.5,21.5 L24,28 L24,24 L17,24 Z" fill="{GREEN}" stroke="#FFFFFF" stroke-width="1.2" stroke-linejoin="round"/>"""
    return svg(32, 32, body)


@picture("icoCalendario")
def ico_calendario():
    dots = ""
    for r in range(3):
        for c in range(4):
            x, y = 7.5 + c * 5.7, 15.5 + r * 4.5
            fill = AMBER if (r, c) == (1, 2) else "#B4C3D3"
            dots += f'<rect x="{x:.1f}" y="{y}" width="4" height="3" rx="0.6" fill="{fill}"/>'
    body = f"""
<rect x="3.5" y="5.5" width="25" height="23" rx="3" fill="#FFFFFF" stroke="{GREY}" stroke-width="1.3"/>
<path d="M3.5,11.5 L3.5,8.5 A3,3 0 0 1 6.5,5.5 L25.5,5.5 A3,3 0 0 1 28.5,8.5 L28.5,11.5 Z" fill="{RED}"/>
<rect x="9" y="2.5" width="2.6" height="6" rx="1.3" fill="{STEEL_DEEP}"/>
<rect x="20.4" y="2.5" width="2.6" height="6" rx="1.3" fill="{STEEL_DEEP}"/>
{dots}"""
    return svg(32, 32, body)


@picture("icoStatistiche")
def ico_statistiche():
    bars = ""
    for x, h, fill in ((7, 9, STEEL), (13.5, 15, GREEN), (20, 11, AMBER)):
        bars += f'<rect x="{x}" y="{25 - h}" width="5" height="{h}" rx="0.8" fill="{fill}"/>'
    body = f"""
<rect x="3.5" y="3.5" width="25" height="25" rx="3" fill="#FFFFFF" stroke="{GREY}" stroke-width="1.3"/>
<path d="M6,25.5 L26,25.5" stroke="{STEEL_DEEP}" stroke-width="1.4" stroke-linecap="round"/>
{bars}"""
    return svg(32, 32, body)


@picture("icoAllega")
def ico_allega():
    body = f"""
<path d="M21,11 L12.5,19.5 A2.6,2.6 0 0 0 16.2,23.2 L25.3,14.1 A5,5 0 0 0 18.2,7 L8.6,16.6 A7.2,7.2 0 0 0 18.8,26.8 L26,19.6"
      fill="none" stroke="{STEEL_DARK}" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>"""
    return svg(32, 32, body)


@picture("icoCestino")
def ico_cestino():
    defs = hgrad("cestino", "#7F98B2", "#4E6B8A")
    body = f"""
<path d="M7,10 L25,10 L23.3,27.5 A2,2 0 0 1 21.3,29.3 L10.7,29.3 A2,2 0 0 1 8.7,27.5 Z" fill="url(#cestino)"/>
<path d="M12.3,14 L12.8,25.5 M16,14 L16,25.5 M19.7,14 L19.2,25.5" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="1.6" stroke-linecap="round"/>
<rect x="4.5" y="6" width="23" height="3.6" rx="1.5" fill="{STEEL_DEEP}"/>
<path d="M12.5,6 L13.3,3.3 L18.7,3.3 L19.5,6" fill="none" stroke="{STEEL_DEEP}" stroke-width="1.8" stroke-linejoin="round"/>"""
    return svg(32, 32, body, defs)


def webcam_shape():
    return f"""
<path d="M9,27.5 C11,24 21,24 23,27.5 Z" fill="{STEEL_DEEP}"/>
<rect x="14.5" y="21" width="3" height="5" fill="{STEEL_DARK}"/>
<circle cx="16" cy="13" r="10.5" fill="url(#webcam)" stroke="{STEEL_DARK}" stroke-width="1.2"/>
<circle cx="16" cy="13" r="5.6" fill="{INK}"/>
<circle cx="16" cy="13" r="3" fill="#4B6C92"/>
<circle cx="14.3" cy="11.3" r="1.3" fill="#FFFFFF" fill-opacity="0.85"/>
<circle cx="23" cy="7.5" r="1.1" fill="{GREEN}"/>"""


@picture("icoWebcam")
def ico_webcam():
    return svg(32, 32, webcam_shape(), vgrad("webcam", "#FFFFFF", "#C9D7E5"))


def camera_shape():
    return f"""
<path d="M10.5,8.5 L12.5,5 L19.5,5 L21.5,8.5 Z" fill="{STEEL_DEEP}"/>
<rect x="2.5" y="8" width="27" height="19" rx="3.5" fill="url(#fotocamera)"/>
<rect x="5" y="10.5" width="5" height="2.6" rx="1" fill="{AMBER}"/>
<circle cx="16" cy="17.5" r="7.2" fill="#FFFFFF"/>
<circle cx="16" cy="17.5" r="5.4" fill="{INK}"/>
<circle cx="16" cy="17.5" r="3" fill="#4B6C92"/>
<circle cx="14.4" cy="15.9" r="1.3" fill="#FFFFFF" fill-opacity="0.85"/>"""


@picture("icoFoto")
def ico_foto():
    return svg(32, 32, camera_shape(), vgrad("fotocamera", "#86ADCF", STEEL_DARK))


@picture("icoImporta")
def ico_importa():
    defs = vgrad("importa", "#49B977", GREEN_DARK)
    body = f"""
<path d="M3.5,12 L16,12 L16,5.5 L28.5,16 L16,26.5 L16,20 L3.5,20 Z" fill="url(#importa)" stroke="{GREEN_DARK}"
      stroke-width="1.2" stroke-linejoin="round"/>
<path d="M5,13.3 L17.3,13.3 L17.3,8.3 L25.5,15.2" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="1.3"/>"""
    return svg(32, 32, body, defs)


# ---------------------------------------------------------------- photo placeholders


@picture("fotoSegnaposto")
def foto_segnaposto():
    defs = vgrad("fondo", "#E8EFF6", "#C6D6E6")
    body = f"""
<rect x="0" y="0" width="150" height="190" fill="url(#fondo)"/>
<g fill="#9FB6CD">
  <circle cx="75" cy="74" r="33"/>
  <path d="M10,190 C10,139 36,118 75,118 C114,118 140,139 140,190 Z"/>
</g>
<rect x="0.5" y="0.5" width="149" height="189" fill="none" stroke="#B3C6D9"/>"""
    return svg(150, 190, body, defs)


@picture("imgBianco")
def img_bianco():
    # the card editor's photo frame is 366 x 274: a neutral group of three members
    defs = vgrad("fondo", "#E8EFF6", "#C6D6E6")
    body = f"""
<rect x="0" y="0" width="366" height="274" fill="url(#fondo)"/>
{person(106, 78, 1.7, "#B5C8DA", 274)}
{person(260, 78, 1.7, "#B5C8DA", 274)}
{person(183, 54, 2.15, "#93ADC6", 274)}
<rect x="0.5" y="0.5" width="365" height="273" fill="none" stroke="#B3C6D9"/>"""
    return svg(366, 274, body, defs)


def drawing_366(shape, gid, top, bottom):
    """A 32-unit icon shape enlarged on the pale photo background, for the webcam window's frames."""
    defs = vgrad("fondo", "#E8EFF6", "#C6D6E6") + vgrad(gid, top, bottom)
    body = f"""
<rect x="0" y="0" width="366" height="274" fill="url(#fondo)"/>
<circle cx="183" cy="137" r="104" fill="#FFFFFF" fill-opacity="0.55"/>
<ellipse cx="183" cy="200" rx="72" ry="7" fill="{STEEL_DEEP}" fill-opacity="0.15"/>
<g transform="translate(103,57) scale(5)">{shape}</g>
<rect x="0.5" y="0.5" width="365" height="273" fill="none" stroke="#B3C6D9"/>"""
    return svg(366, 274, body, defs)


@picture("disegnoWebcam")
def disegno_webcam():
    return drawing_366(webcam_shape(), "webcam", "#FFFFFF", "#C9D7E5")


@picture("disegnoFotocamera")
def disegno_fotocamera():
    return drawing_366(camera_shape(), "fotocamera", "#86ADCF", STEEL_DARK)


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sorted(PICTURES)
    for name in names:
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(PICTURES[name]())
    with open(os.path.join(HERE, "immagini.qrc"), "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/immagini">\n')
        for name in names:
            f.write(f'        <file alias="{name}.svg">immagini/{name}.svg</file>\n')
        f.write("    </qresource>\n</RCC>\n")
    print(f"{len(names)} pictures written to {OUT}")


if __name__ == "__main__":
    main()
