#include "db/TextCompare.h"

#include "db/Statement.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <sqlite3.h>

namespace TextCompare {

namespace {

bool isAscii(const unsigned char* text, int size)
{
    for (int i = 0; i < size; ++i)
        if (text[i] >= 0x80)
            return false;
    return true;
}

// Decodes well-formed UTF-8 into case-folded code points, appended to `out`, as QString's
// toCaseFolded folds them: a search folds every row beyond ASCII, and this takes no
// allocation. False, with `out` unspecified, for text that is not well-formed.
bool foldWellFormed(const unsigned char* text, int size, std::u32string& out)
{
    for (int i = 0; i < size;) {
        const unsigned char lead = text[i];
        char32_t point = lead;
        int length = 1;
        char32_t least = 0;
        if (lead >= 0x80) {
            if (lead >= 0xC2 && lead <= 0xDF) {
                length = 2;
                point = lead & 0x1F;
                least = 0x80;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
                point = lead & 0x0F;
                least = 0x800;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4;
                point = lead & 0x07;
                least = 0x10000;
            } else {
                return false;
            }
            if (i + length > size)
                return false;
            for (int k = 1; k < length; ++k) {
                if ((text[i + k] & 0xC0) != 0x80)
                    return false;
                point = (point << 6) | (text[i + k] & 0x3F);
            }
            if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
                return false;
        }
        out.push_back(char32_t(QChar::toCaseFolded(point)));
        i += length;
    }
    return true;
}

// Characters folded for a compare: ASCII bytes as they are (A-Z lowered), anything else as
// case-folded code points.
void fold(const unsigned char* text, int size, std::u32string& out)
{
    out.clear();
    if (isAscii(text, size)) {
        out.reserve(size_t(size));
        for (int i = 0; i < size; ++i)
            out.push_back(char32_t(text[i] >= 'A' && text[i] <= 'Z' ? text[i] + ('a' - 'A') : text[i]));
        return;
    }
    if (foldWellFormed(text, size, out))
        return;
    // Each malformed sequence as a replacement character. QString drops a leading byte-order
    // mark, which here stays a character, as it stays in the order of the file's index.
    out.clear();
    const bool marked = size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF;
    if (marked)
        out.push_back(U'\uFEFF');
    const QList<uint> points =
        QString::fromUtf8(reinterpret_cast<const char*>(text), size).toCaseFolded().toUcs4();
    out.append(points.begin(), points.end());
}

// ASCII text read in place with A-Z lowered, as `fold` would give it: a search runs LIKE on
// every row of a table, and most rows are ASCII.
class AsciiText {
public:
    AsciiText(const unsigned char* text, int size) : m_text(text), m_size(size_t(size)) {}
    size_t size() const { return m_size; }
    char32_t operator[](size_t i) const
    {
        const unsigned char c = m_text[i];
        return char32_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }

private:
    const unsigned char* m_text;
    size_t m_size;
};

// "%" matches any run of characters, "_" one; the escape character makes the next one plain.
// Back to the last "%" on a mismatch, so the time stays within pattern length times text length.
template <typename Pattern, typename Text>
bool matches(const Pattern& pattern, const Text& text, std::optional<char32_t> escape)
{
    constexpr size_t none = size_t(-1);
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = none;
    size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            if (escape && c == *escape) {
                if (p + 1 == pattern.size())
                    return false;
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == U'%') {
                starPattern = ++p;
                starText = t;
                continue;
            } else if (c == U'_' || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starPattern == none)
            return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == U'%' && !(escape && *escape == U'%'))
        ++p;
    return p == pattern.size();
}

// Whether every text the folded pattern matches has a character beyond ASCII: one that the
// pattern names plainly. ASCII text folds to ASCII, so it never matches such a pattern.
bool needsBeyondAscii(const std::u32string& pattern, std::optional<char32_t> escape)
{
    for (size_t p = 0; p < pattern.size(); ++p) {
        char32_t c = pattern[p];
        if (escape && c == *escape) {
            if (++p == pattern.size())
                return false;
            c = pattern[p];
        } else if (c == U'%' || c == U'_') {
            continue;
        }
        if (c >= 0x80)
            return true;
    }
    return false;
}

// A pattern folded once per statement: SQLite keeps it beside the constant pattern of a query,
// so that a search of every row of a table pays for the pattern once, not at each row.
struct FoldedPattern {
    bool ascii = true;
    std::u32string characters;
    std::string bytes; // as given, for ASCII text
    // Without an escape character: no ASCII text can match it.
    bool beyondAscii = false;
    // The last text compared without an escape character and whether it matched: an index
    // holds equal texts side by side, so a search through it compares most of them again.
    std::string lastText;
    std::optional<bool> lastMatched;
};

void foldPattern(const unsigned char* text, int size, FoldedPattern& pattern)
{
    pattern.ascii = isAscii(text, size);
    fold(text, size, pattern.characters);
    pattern.bytes.assign(reinterpret_cast<const char*>(text), size_t(size));
    pattern.beyondAscii = needsBeyondAscii(pattern.characters, std::nullopt);
    pattern.lastMatched.reset();
}

// Null when the pattern is longer than the connection's limit, with the error set.
FoldedPattern* foldedPattern(sqlite3_context* context, sqlite3_value* value)
{
    if (auto* kept = static_cast<FoldedPattern*>(sqlite3_get_auxdata(context, 0)))
        return kept;
    const int size = sqlite3_value_bytes(value);
    if (size > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return nullptr;
    }
    const auto* text = sqlite3_value_text(value);
    auto* pattern = new FoldedPattern;
    foldPattern(text, size, *pattern);
    sqlite3_set_auxdata(context, 0, pattern, [](void* kept) { delete static_cast<FoldedPattern*>(kept); });
    // SQLite may have let it go at once, when the pattern changes from row to row.
    if (auto* kept = static_cast<FoldedPattern*>(sqlite3_get_auxdata(context, 0)))
        return kept;
    static thread_local FoldedPattern once;
    foldPattern(text, size, once);
    return &once;
}

bool matchesLike(const FoldedPattern& pattern, const unsigned char* text, int textSize,
                 std::optional<char32_t> escape)
{
    if (isAscii(text, textSize)) {
        const AsciiText ascii(text, textSize);
        if (pattern.ascii) {
            const AsciiText asciiPattern(reinterpret_cast<const unsigned char*>(pattern.bytes.data()),
                                         int(pattern.bytes.size()));
            return matches(asciiPattern, ascii, escape);
        }
        const bool beyondAscii = escape ? needsBeyondAscii(pattern.characters, escape) : pattern.beyondAscii;
        return !beyondAscii && matches(pattern.characters, ascii, escape);
    }
    static thread_local std::u32string folded;
    fold(text, textSize, folded);
    return matches(pattern.characters, folded, escape);
}

// like(pattern, text[, escape]) is "text LIKE pattern [ESCAPE escape]".
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    FoldedPattern* pattern = foldedPattern(context, argv[0]);
    if (!pattern)
        return;
    std::optional<char32_t> escape;
    if (argc == 3) {
        std::u32string escapeCharacters;
        fold(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), escapeCharacters);
        if (escapeCharacters.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeCharacters.front();
    }
    const auto* text = sqlite3_value_text(argv[1]);
    const int textSize = sqlite3_value_bytes(argv[1]);
    if (escape) {
        sqlite3_result_int(context, matchesLike(*pattern, text, textSize, escape));
        return;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(text), size_t(textSize));
    if (!pattern->lastMatched || bytes != pattern->lastText) {
        pattern->lastMatched = matchesLike(*pattern, text, textSize, std::nullopt);
        pattern->lastText.assign(bytes);
    }
    sqlite3_result_int(context, *pattern->lastMatched);
}

int compareNoCase(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    if (isAscii(a, leftSize) && isAscii(b, rightSize)) {
        // As NOCASE compares, which is the same for ASCII and much faster.
        const int common = sqlite3_strnicmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                                            std::min(leftSize, rightSize));
        return common != 0 ? common : leftSize - rightSize;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(a), leftSize)
        .compare(QString::fromUtf8(reinterpret_cast<const char*>(b), rightSize), Qt::CaseInsensitive);
}

} // namespace

std::optional<LikeRange> beginningOf(const QString& pattern)
{
    QString low;
    for (const QChar c : pattern) {
        const char16_t u = c >= u'A' && c <= u'Z' ? c.unicode() + (u'a' - u'A') : c.unicode();
        // Beyond ASCII the order of the file's NOCASE index is not the order of the fold; "s"
        // and "k" are also what "ſ" and the Kelvin sign fold into.
        if (u >= 0x7F || u == u'%' || u == u'_' || u == u's' || u == u'k')
            break;
        low += QChar(u);
    }
    if (low.isEmpty())
        return std::nullopt;
    QString high = low;
    high.back() = QChar(char16_t(high.back().unicode() + 1));
    return LikeRange{low, high};
}

void registerAll(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // A LIKE left as SQLite's would quietly compare A-Z alone.
    if (sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "like", 3, flags, nullptr, like, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_collation_v2(db, "JET_NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr) != SQLITE_OK)
        throwSqliteError(db);
}

} // namespace TextCompare
