#!/usr/bin/env bash
# The Debian package, built by cpack from the build folder: its files, its dependencies, and the program
# unpacked from it, started by a user with an empty home folder, saving one member card.
#
# Usage: prova_pacchetto.sh <build>/CPackConfig.cmake <version> <plugin folder> <dist folder>
set -euo pipefail

configurazione=$1
versione=$2
cartella_plugin=$3
dist=$4

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

fallito=0
errore() {
    echo "ERRORE: $*" >&2
    fallito=1
}

# --- The package ---------------------------------------------------------------------------------------------
if ! cpack -G DEB --config "$configurazione" -B "$lavoro/cpack" >"$lavoro/cpack.log" 2>&1; then
    cat "$lavoro/cpack.log" >&2
    echo "ERRORE: cpack non ha prodotto il pacchetto" >&2
    exit 1
fi
deb=$lavoro/cpack/quirvane_${versione}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    ls -l "$lavoro/cpack" >&2
    echo "ERRORE: manca $(basename "$deb")" >&2
    exit 1
fi

# Every file with its mode and owner; folders are left out.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$lavoro/contenuto"
sort >"$lavoro/atteso" <<'EOF'
-rwxr-xr-x root/root ./usr/bin/quirvane
-rw-r--r-- root/root ./usr/share/applications/it.quirvane.Quirvane.desktop
-rw-r--r-- root/root ./usr/share/doc/quirvane/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/it.quirvane.Quirvane.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/it.quirvane.Quirvane.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/it.quirvane.Quirvane.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/it.quirvane.Quirvane.svg
-rw-r--r-- root/root ./usr/share/man/man1/quirvane.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/it.quirvane.Quirvane.metainfo.xml
-rw-r--r-- root/root ./usr/share/quirvane/Guida.pdf
-rw-r--r-- root/root ./usr/share/quirvane/unins000.dll
EOF
diff -u "$lavoro/atteso" "$lavoro/contenuto" >&2 || errore "il pacchetto non contiene esattamente i file attesi"

# No maintainer scripts: installing writes nothing beyond the package's files, removing leaves nothing.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$lavoro/controllo"
printf '%s\n' ./control ./md5sums >"$lavoro/controllo_atteso"
diff -u "$lavoro/controllo_atteso" "$lavoro/controllo" >&2 || errore "il pacchetto ha file di controllo inattesi"

# The libraries the linker saw (dpkg-shlibdeps) and what the program loads or runs on its own.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -e 's/^ *//' -e 's/[ (].*//' | sort -u >"$lavoro/dipendenze"
for pacchetto in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6multimedia6 libqt6charts6 \
    gstreamer1.0-plugins-good fonts-liberation2 fonts-dejavu-core xdg-utils qt6-translations-l10n; do
    grep -qx -- "$pacchetto" "$lavoro/dipendenze" || errore "Depends non nomina $pacchetto: $(dpkg-deb -f "$deb" Depends)"
done

# The version the package carries is the one the metadata and the manual page announce.
grep -q "<release version=\"$versione\"" "$dist/it.quirvane.Quirvane.metainfo.xml" ||
    errore "il metainfo non ha una release $versione"
grep -q "^\.TH QUIRVANE 1 .*\"Quirvane $versione\"" "$dist/quirvane.1" ||
    errore "la pagina di manuale non è della versione $versione"

radice=$lavoro/radice
dpkg-deb -x "$deb" "$radice"

file -b "$radice/usr/bin/quirvane" | grep -q ', stripped' || errore "l'eseguibile non è privo di simboli"
# The menu entry starts the installed program by its full path.
voce=$radice/usr/share/applications/it.quirvane.Quirvane.desktop
grep -qx 'Exec=/usr/bin/quirvane' "$voce" || errore "la voce di menu non avvia /usr/bin/quirvane: $(grep '^Exec' "$voce")"
for lato in 48 128 256; do
    file -b "$radice/usr/share/icons/hicolor/${lato}x${lato}/apps/it.quirvane.Quirvane.png" |
        grep -q "^PNG image data, $lato x $lato," || errore "l'icona ${lato}x${lato} non ha quella misura"
done

# --- The unpacked program ------------------------------------------------------------------------------------
fotografia() {
    (cd "$radice" && find . -printf '%p %y %m %s\n' | sort && find . -type f -exec sha256sum {} + | sort)
}
fotografia >"$lavoro/radice_prima"

casa=$lavoro/casa
mkdir -p "$casa" "$lavoro/runtime"
chmod 700 "$lavoro/runtime"
socio="Lavagnini Ottavia"
esito=0
env -u QUIRVANE_CARTELLA -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u QT_PLUGIN_PATH \
    HOME="$casa" XDG_RUNTIME_DIR="$lavoro/runtime" LANG=it_IT.UTF-8 QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$cartella_plugin" QT_QPA_GENERIC_PLUGINS="pilota:$socio" \
    timeout -k 5 150 "$radice/usr/bin/quirvane" >"$lavoro/programma.log" 2>&1 || esito=$?
if [ "$esito" -ne 0 ] || ! grep -q '^pilota: fatto$' "$lavoro/programma.log"; then
    cat "$lavoro/programma.log" >&2
    errore "il programma installato non ha completato il percorso (uscita $esito)"
fi

dati=$casa/Quirvane
if ! cmp -s "$radice/usr/share/quirvane/unins000.dll" "$dati/unins000.dll"; then
    ls -lA "$casa" "$dati" >&2 || true
    errore "$dati/unins000.dll non è la copia del modello installato"
fi
if [ ! -f "$dati/Soci.pro" ]; then
    errore "manca $dati/Soci.pro"
else
    dimensione=$(stat -c %s "$dati/Soci.pro")
    [ "$dimensione" -eq 2666 ] || errore "Soci.pro è di $dimensione byte invece di 2666 (una scheda)"
    grep -aqF "$socio" "$dati/Soci.pro" || errore "Soci.pro non contiene la scheda di $socio"
fi

fotografia >"$lavoro/radice_dopo"
diff -u "$lavoro/radice_prima" "$lavoro/radice_dopo" >&2 || errore "il programma ha scritto nella cartella installata"

exit "$fallito"
