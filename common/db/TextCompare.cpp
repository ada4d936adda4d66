#include "db/TextCompare.h"

#include "db/Statement.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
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

// Characters folded for a compare: ASCII bytes as they are (A-Z lowered), anything else as
// case-folded code points.
std::u32string folded(const unsigned char* text, int size, bool ascii)
{
    std::u32string characters;
    if (ascii) {
        characters.reserve(size_t(size));
        for (int i = 0; i < size; ++i)
            characters.push_back(char32_t(text[i] >= 'A' && text[i] <= 'Z' ? text[i] + ('a' - 'A') : text[i]));
        return characters;
    }
    const QList<uint> points =
        QString::fromUtf8(reinterpret_cast<const char*>(text), size).toCaseFolded().toUcs4();
    return std::u32string(points.begin(), points.end());
}

// ASCII text read in place with A-Z lowered, as `folded` would give it: a search runs LIKE on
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
template <typename Text>
bool matches(const Text& pattern, const Text& text, std::optional<char32_t> escape)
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

// like(pattern, text[, escape]) is "text LIKE pattern [ESCAPE escape]".
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternSize = sqlite3_value_bytes(argv[0]);
    if (patternSize > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    const auto* text = sqlite3_value_text(argv[1]);
    const int textSize = sqlite3_value_bytes(argv[1]);
    std::optional<char32_t> escape;
    if (argc == 3) {
        const auto* escapeText = sqlite3_value_text(argv[2]);
        const std::u32string escapeCharacters =
            folded(escapeText, sqlite3_value_bytes(argv[2]), isAscii(escapeText, sqlite3_value_bytes(argv[2])));
        if (escapeCharacters.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeCharacters.front();
    }
    if (isAscii(pattern, patternSize) && isAscii(text, textSize))
        sqlite3_result_int(context, matches(AsciiText(pattern, patternSize), AsciiText(text, textSize), escape));
    else
        sqlite3_result_int(context, matches(folded(pattern, patternSize, false), folded(text, textSize, false), escape));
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
