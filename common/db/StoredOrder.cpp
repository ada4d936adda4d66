/*
 * Orders stored values in three forms that must agree: as QVariants, as cells of a row store, and
 * as short prefixes taken of such cells. A sort can take each cell's prefix once and compare
 * prefixes, going back to the cells where these give no answer. Whoever changes the rank of Null,
 * numbers or text, or the folding of letters, in one form must change it in the others, or the
 * same rows come out in different orders.
 */
#include "db/StoredOrder.h"

#include <algorithm>

namespace StoredOrder {

namespace {

using Tag = RowStore::Cell::Tag;

bool isNumber(const RowStore::Cell& cell)
{
    return cell.tag == Tag::Integer || cell.tag == Tag::Real || cell.tag == Tag::Boolean || cell.tag == Tag::BlobSize;
}

double number(const RowStore::Cell& cell)
{
    // Meant for cells that isNumber accepts. Whole numbers past 2^53 lose their last digits, so
    // 9007199254740992 and 9007199254740993 tie, as they do between QVariants, which are also
    // compared as doubles.
    return cell.tag == Tag::Real ? cell.real : double(cell.integer);
}

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// UTF-8 text without regard to case: byte by byte while it is ASCII, which folds as QString
// folds it; text with a letter beyond ASCII before the first difference, as QString compares.
int compareText(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // The OR shows the high bit of either byte, so one test covers both texts.
        if ((a[i] | b[i]) & 0x80)
            return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
        const char x = folded(a[i]);
        const char y = folded(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One begins the other: the shorter first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

bool isNumber(const QVariant& value)
{
    const int t = value.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Bool;
}

int compare(const QVariant& a, const QVariant& b)
{
    // With only a Null this is 0 - 1 = -1, so a comes first; two Nulls give 1 - 1 = 0.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Just one of them is a number here, and it goes first whatever the text says: the number 10
    // sorts before the text "5".
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

int compare(const RowStore::Cell& a, const RowStore::Cell& b)
{
    const bool aNull = a.tag == Tag::Null;
    const bool bNull = b.tag == Tag::Null;
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    if (isNumber(a) && isNumber(b)) {
        const double x = number(a);
        const double y = number(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    return compareText(a.bytes, b.bytes);
}

Prefix prefix(const RowStore::Cell& cell)
{
    Prefix taken;
    // The loop below ORs bytes into these words, so they must start at zero. The number shares
    // their memory, and kind tells which of the two may be read.
    taken.folded[0] = taken.folded[1] = taken.folded[2] = 0;
    if (cell.tag == Tag::Null) {
        taken.kind = Prefix::Null;
    } else if (isNumber(cell)) {
        taken.kind = Prefix::Number;
        taken.number = number(cell);
    } else if (cell.tag == Tag::Text) {
        constexpr qsizetype room = sizeof(taken.folded);
        taken.kind = Prefix::Text;
        taken.held = room;
        // Padded with zero bytes: a shorter text sorts first, as a text that another begins.
        for (qsizetype i = 0; i < room; ++i) {
            const bool inText = i < cell.bytes.size();
            const char c = inText ? cell.bytes[i] : '\0';
            // From a letter beyond ASCII on, compared as QString compares it; a zero byte of the
            // text would look like the padding.
            if ((c & 0x80) || (inText && c == '\0')) {
                // "Müller" stops at its second byte with held = 1, so only the "m" can decide;
                // whole stays false.
                taken.held = quint8(i);
                break;
            }
            quint64& part = taken.folded[i / 8];
            // The first byte lands in the top bits, so comparing words compares bytes in order:
            // "Ab" gives 0x6162 followed by six zero bytes.
            part |= quint64(quint8(folded(c))) << (8 * (7 - i % 8));
        }
        // A text of 24 ASCII bytes is whole, one of 25 is not. Shorter ones count their padding as
        // held, so held is 24 for them too.
        taken.whole = taken.held == room && cell.bytes.size() <= room;
    }
    return taken;
}

std::optional<int> compare(const Prefix& a, const Prefix& b)
{
    if (a.kind == Prefix::Null || b.kind == Prefix::Null)
        return int(b.kind == Prefix::Null) - int(a.kind == Prefix::Null);
    if (a.kind == Prefix::Number || b.kind == Prefix::Number) {
        if (a.kind != b.kind)
            return a.kind == Prefix::Number ? -1 : 1;
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    }
    if (a.kind != Prefix::Text || b.kind != Prefix::Text)
        return std::nullopt;
    // The bytes both hold decide where they differ: before them both are ASCII.
    const int held = std::min(a.held, b.held);
    for (int part = 0; part * 8 < held; ++part) {
        const int bytes = std::min(8, held - part * 8);
        // With held = 10 the first word is compared in full and the second through
        // 0xFFFF000000000000, its top two bytes. Eight bytes need their own case, since shifting a
        // 64-bit value by 64 is undefined.
        const quint64 mask = bytes == 8 ? ~quint64(0) : ~(~quint64(0) >> (8 * bytes));
        const quint64 x = a.folded[part] & mask;
        const quint64 y = b.folded[part] & mask;
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Equal bytes prove equal texts only when neither was cut; two long texts that share their
    // first 24 bytes are left to the cells.
    if (a.whole && b.whole)
        return 0;
    return std::nullopt;
}

std::vector<SortKey> parseSort(const QString& orderBy)
{
    std::vector<SortKey> keys;
    for (const QString& part : orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        QString name = words.first();
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        // "[Client].[Date] asc" has become "Client.Date" and keeps "Date". Without a dot
        // lastIndexOf gives -1, so mid(0) keeps the whole name.
        name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        const bool descending = words.size() > 1 && words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.push_back({name, descending});
    }
    return keys;
}

} // namespace StoredOrder
