#include "IniFile.h"

#include "Codifica.h"
#include "WholeFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

namespace {
const QByteArray kCrLf = QByteArrayLiteral("\r\n");
// Editors that save as UTF-8 put a byte order mark before the first line: it belongs to no line. Elsewhere
// these bytes are ordinary Windows-1252 text.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

enum class Kind
{
    Other,
    Section,
    Key
};

// What one line of the file is. Names and values stay raw bytes until they are needed, so that the lines of
// other sections cost no decoding.
struct LineInfo
{
    Kind kind = Kind::Other;
    QByteArrayView name;  // between the brackets, or before the first "="
    QByteArrayView value; // after the first "=" (keys only)
};

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool isBlankLine(QByteArrayView text)
{
    for (char c : text)
        if (!isBlank(c))
            return false;
    return true;
}

LineInfo classify(QByteArrayView text)
{
    LineInfo info;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i == text.size() || text[i] == ';')
        return info;
    if (text[i] == '[') {
        // A "[" without "]" is neither a section nor a key: it is kept and otherwise ignored.
        const qsizetype close = text.indexOf(']', i + 1);
        if (close >= 0) {
            info.kind = Kind::Section;
            info.name = text.sliced(i + 1, close - i - 1);
        }
        return info;
    }
    const qsizetype eq = text.indexOf('=', i);
    if (eq >= 0) {
        info.kind = Kind::Key;
        info.name = text.sliced(i, eq - i);
        info.value = text.sliced(eq + 1);
    }
    return info;
}

QString decodeTrimmed(QByteArrayView bytes)
{
    return Trim(cp1252::decode(bytes.data(), int(bytes.size())));
}

bool sameName(QByteArrayView raw, const QString& wanted)
{
    return QString::compare(decodeTrimmed(raw), wanted, Qt::CaseInsensitive) == 0;
}

QString readValue(QByteArrayView raw)
{
    const QString value = decodeTrimmed(raw);
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// Calls visit(text, end) for every line after a leading byte order mark; end is "\r\n", "\n", "\r" or empty for
// a last line without a break. Stops when visit returns false.
template <typename Visit> void forEachLine(const QByteArray& data, Visit visit)
{
    const char* p = data.constData();
    const qsizetype n = data.size();
    qsizetype start = data.startsWith(kBom) ? kBom.size() : 0;
    for (qsizetype i = start; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        const qsizetype endLength = (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
        if (!visit(QByteArrayView(p + start, i - start), QByteArrayView(p + i, endLength)))
            return;
        i += endLength - 1;
        start = i + 1;
    }
    if (start < n)
        visit(QByteArrayView(p + start, n - start), QByteArrayView());
}

QByteArray readForLookup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    return file.error() == QFileDevice::NoError ? data : QByteArray();
}

bool nameWritable(const QString& name, bool isKey)
{
    if (name.isEmpty() || name.contains(u'\r') || name.contains(u'\n'))
        return false;
    // A name that changes on its way through the code page would never be found again.
    if (cp1252::decode(cp1252::encode(name)) != name)
        return false;
    if (isKey)
        return !name.contains(u'=') && !name.startsWith(u';') && !name.startsWith(u'[');
    return !name.contains(u']');
}

struct Line
{
    QByteArray text;
    QByteArray end;
};

class Document
{
public:
    explicit Document(const QByteArray& data) : m_bom(data.startsWith(kBom))
    {
        forEachLine(data, [this](QByteArrayView text, QByteArrayView end) {
            m_lines.append({text.toByteArray(), end.toByteArray()});
            return true;
        });
    }

    void set(const QString& section, const QString& key, const QString& value)
    {
        const QByteArray keyLine = cp1252::encode(key) + '=' + cp1252::encode(value);
        const qsizetype header = findOrAppendSection(section);
        qsizetype lastFilled = header;
        for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
            const LineInfo info = classify(m_lines[i].text);
            if (info.kind == Kind::Section)
                break;
            if (info.kind == Kind::Key && sameName(info.name, key)) {
                m_lines[i] = {keyLine, kCrLf};
                return;
            }
            if (!isBlankLine(m_lines[i].text))
                lastFilled = i;
        }
        // After the section's last non-blank line, so that blank lines before the next section stay there.
        insert(lastFilled + 1, keyLine);
    }

    QByteArray bytes() const
    {
        qsizetype size = 0;
        for (const Line& line : m_lines)
            size += line.text.size() + line.end.size();
        QByteArray out;
        out.reserve(size + kBom.size());
        if (m_bom)
            out.append(kBom);
        for (const Line& line : m_lines)
            out.append(line.text).append(line.end);
        return out;
    }

private:
    qsizetype findOrAppendSection(const QString& section)
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const LineInfo info = classify(m_lines[i].text);
            if (info.kind == Kind::Section && sameName(info.name, section))
                return i;
        }
        if (!m_lines.isEmpty() && !isBlankLine(m_lines.last().text))
            insert(m_lines.size(), QByteArray());
        insert(m_lines.size(), '[' + cp1252::encode(section) + ']');
        return m_lines.size() - 1;
    }

    void insert(qsizetype at, const QByteArray& text)
    {
        if (at > 0 && m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = kCrLf;
        m_lines.insert(at, {text, kCrLf});
    }

    bool m_bom;
    QList<Line> m_lines;
};
} // namespace

QString readIniString(const QString& path, const QString& section, const QString& key)
{
    return readIniStrings(path, section, {key}).constFirst();
}

QStringList readIniStrings(const QString& path, const QString& section, const QStringList& keys)
{
    return readIniStringsFromBytes(readForLookup(path), section, keys);
}

QStringList readIniStringsFromBytes(const QByteArray& data, const QString& section, const QStringList& keys)
{
    QStringList values;
    values.resize(keys.size());
    const QString wantedSection = Trim(section);
    if (wantedSection.isEmpty())
        return values;
    QStringList wantedKeys;
    for (const QString& key : keys)
        wantedKeys.append(Trim(key));
    QList<bool> found(keys.size(), false);

    bool inSection = false;
    forEachLine(data, [&](QByteArrayView text, QByteArrayView) {
        const LineInfo info = classify(text);
        if (info.kind == Kind::Section) {
            if (inSection)
                return false; // only the first section of that name counts
            inSection = sameName(info.name, wantedSection);
        } else if (inSection && info.kind == Kind::Key) {
            const QString name = decodeTrimmed(info.name);
            for (qsizetype k = 0; k < wantedKeys.size(); ++k) {
                if (!found[k] && !wantedKeys[k].isEmpty() &&
                    QString::compare(name, wantedKeys[k], Qt::CaseInsensitive) == 0) {
                    found[k] = true;
                    values[k] = readValue(info.value);
                }
            }
        }
        return true;
    });
    return values;
}

bool writeIniString(const QString& path, const QString& section, const QString& key, const QString& value)
{
    return writeIniStrings(path, section, {{key, value}});
}

namespace {
bool entriesWritable(const QString& section, const IniEntries& entries)
{
    if (!nameWritable(Trim(section), false))
        return false;
    for (const auto& entry : entries)
        if (!nameWritable(Trim(entry.first), true) || entry.second.contains(u'\r') || entry.second.contains(u'\n'))
            return false;
    return true;
}
} // namespace

std::optional<QByteArray> iniWithStrings(const QByteArray& content, const QString& section, const IniEntries& entries)
{
    if (!entriesWritable(section, entries))
        return std::nullopt;
    Document document(content);
    for (const auto& entry : entries)
        document.set(Trim(section), Trim(entry.first), entry.second);
    return document.bytes();
}

bool writeIniStrings(const QString& path, const QString& section, const IniEntries& entries)
{
    // Refused entries fail before the file is touched.
    if (!entriesWritable(section, entries))
        return false;

    QByteArray data;
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        // Whatever stands there and cannot be read must not be replaced by a file that lacks its content.
        if (!info.isFile())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }

    const auto content = iniWithStrings(data, section, entries);
    return content && writeWholeFile(path, *content);
}
