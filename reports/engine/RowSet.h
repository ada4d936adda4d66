#pragma once

#include "db/QueryRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class Recordset;

// The data a report renders: rows of named, typed fields, where a row can hold named child row
// sets (chapters). A row set is a light value: copies share the rows, and sorting or filtering
// one copy leaves the others as they were. Rows are numbered from 0 in the row set's order.
//
//     RowSet clients = RowSet::open(db, "SELECT ClientID, LastName FROM Client");
//     clients.relate("FoodService", RowSet::open(db, "SELECT ... ORDER BY FoodServiceDate"),
//                    "ClientID", "ClientID");
//     clients.addAggregate("TotalBags", Aggregate::Sum, "FoodService", "NumberOfBags");
//     clients.filter([](const RowSet& rs, int row) { return !rs.value(row, "TotalBags").isNull(); });
//
// Field and chapter names are compared without regard to case; a name that is not there
// throws TovaroError.
namespace report {

using FieldKind = ColumnInfo::Kind;

// A field of a fabricated row set; `table` and `column` say where its values come from, when
// they are copied from one.
struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    QString table{};
    QString column{};
};

// Sum leaves out Null values and is Null when no value is present; Count counts the values
// that are not Null (every row when no field is named); Min and Max are Null without values.
enum class Aggregate { Sum, Count, Min, Max };

class RowSet {
public:
    // No fields, no rows.
    RowSet();
    // The recordset's rows, shared, in the query's order.
    static RowSet fromRecordset(const Recordset& recordset);
    // These rows, shared, in their order.
    static RowSet fromRows(std::shared_ptr<const QueryRows> rows);
    // The rows of a Jet SELECT on `connection`, run as one read-only statement (reports read,
    // and may hold a calling window's query), within the connection's outside SQL limits but for
    // the clock: a report is never stopped by time.
    static RowSet open(Connection& connection, const QString& jetSql);
    // An empty row set with these fields, filled by addRow.
    static RowSet fabricate(const std::vector<FieldDef>& fields);

    // Fabricated row sets only: appends a row and returns its number. Values are converted to
    // their field's kind (dates from QDate, QDateTime or date text); missing values are Null.
    int addRow(const QVariantList& values);
    int addRow(const QStringList& fields, const QVariantList& values);
    // Fabricated row sets only: appends a row of values already in their stored form, as
    // storedValue() gives them, without converting them: for a row set of a million rows.
    int addStoredRow(const std::vector<QVariant>& stored);
    // The same with cells of row sets (storedCell), copied as they are stored: texts are not
    // made into values and back.
    int addStoredCells(const std::vector<RowStore::Cell>& cells);

    int rowCount() const;
    int fieldCount() const;
    QString fieldName(int field) const;
    FieldKind fieldKind(int field) const;
    // Where the field's values come from, for messages: its table and column ("Payments.AmountPaid")
    // when the rows were read from it, or given so (FieldDef), else its name.
    QString fieldOrigin(int field) const;
    // -1 when there is no such field.
    int fieldIndex(const QString& name) const;
    // The value as the program uses it: Null as a null QVariant, dates as QDateTime, whole
    // numbers as qlonglong, money and reals as double, Yes/No as bool, text as QString.
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    // The value as stored: dates as ISO text ("2005-06-01"), otherwise as value() gives it.
    QVariant storedValue(int row, int field) const;
    // The stored value of a field that the rows hold (not one computed by addAggregate) as a
    // cell of their store, valid as long as the rows are: read without making a value of it.
    RowStore::Cell storedCell(int row, int field) const;

    int chapterCount() const;
    QString chapterName(int chapter) const;
    // -1 when there is no such chapter.
    int chapterIndex(const QString& name) const;
    // The rows of `row`'s chapter, in the child rows' own order.
    RowSet chapter(int row, int chapter) const;
    RowSet chapter(int row, const QString& name) const;
    // Every row of the chapter's child row set, whichever parent it belongs to; of a chapter read
    // on demand, its fields without rows.
    RowSet chapterRows(int chapter) const;
    // The chapter is read a parent at a time, when asked for (relateOnDemand).
    bool isReadOnDemand(int chapter) const;

    // Makes `child` a chapter: each row gets the child rows whose `childField` equals its
    // `parentField` (Null matches nothing), in the child's order, or ordered by `orderBy` (a sort
    // text as sort() takes it; rows that sort alike keep the child's order): a million child rows
    // read in the table's order and sorted here, each parent's few at a time, cost less than
    // rows read in order through an index. Relate after both row sets are filled; the child's
    // own chapters come with it, so relate the lowest level first.
    void relate(const QString& chapter, const RowSet& child, const QString& parentField,
                const QString& childField, const QString& orderBy = {});
    // Reads the chapter's rows of the parents whose keys are given (their values of the related
    // field, as stored; a key may be Null), ordered by the child field they are related by, each
    // parent's rows in the chapter's order. Throws TovaroError when they cannot be read.
    using ChapterReader = std::function<RowSet(const std::vector<QVariant>& keys)>;
    // How many parents' chapters a read asks for at once: the parent asked for and those after
    // it, which the layout asks for next.
    static constexpr int ChapterBatch = 32;
    // Makes a chapter whose rows are read when a parent's chapter is asked for, for a batch of
    // parents at a time, and not held: the last two batches are kept for the bands that ask
    // again. Each parent gets the rows whose `childField` equals its `parentField`. `fields`
    // gives the chapter's fields (its rows do not count). With `keep`, a parent is kept only when
    // it holds of its rows (isKept). The report's memory then holds the parents, whatever the
    // number of rows below them. `batch` parents are read at once: fewer where each holds many
    // rows (a day of visits).
    void relateOnDemand(const QString& chapter, const RowSet& fields, const QString& parentField,
                        const QString& childField, ChapterReader read,
                        std::function<bool(const RowSet& rows)> keep = {}, int batch = ChapterBatch);
    // Adds the fields `names` of the rows that `read` gives for a batch of keys (one row a key, by
    // key), read when their values are asked for, a batch of rows at a time, and not held: each
    // row takes those of the row read whose `keyField` equals its own. `fields` gives their names
    // and kinds (its rows do not count). Rows whose key is not read have them Null.
    void addFieldsOnDemand(const RowSet& fields, const QString& keyField, const QStringList& names,
                           ChapterReader read);
    // Adds the fields of `fields` other than `keyField`: each row takes the values of the row of
    // `fields` whose `keyField` equals its own (Null matches nothing; the first such row).
    void addFieldsByKey(const RowSet& fields, const QString& keyField);
    // False for a row that a chapter read on demand drops (relateOnDemand's `keep`), which reads
    // the row's chapter when that is not known yet; true for every other row.
    bool isKept(int row) const;
    // One row per distinct combination of the fields' values (taken exactly as stored: no
    // trimming, no folding of case; an empty text is Null), ascending with Null first; each row holds the fields and
    // the chapter `chapter` with its rows of this row set, in this row set's order. Group the
    // result again for a second level.
    RowSet groupBy(const QStringList& fields, const QString& chapter) const;
    // Adds the field `name`, computed for each row over the rows of its chapter.
    void addAggregate(const QString& name, Aggregate aggregate, const QString& chapter,
                      const QString& field = {});
    // The aggregate over the rows of this row set.
    QVariant aggregate(Aggregate aggregate, const QString& field = {}) const;
    // Keeps the rows for which `keep` is true, in their order.
    void filter(const std::function<bool(const RowSet&, int row)>& keep);
    // Orders the rows by a sort text such as "FullName asc" or "City, Date DESC"; rows that
    // compare equal keep their order. Null sorts first, text without regard to case.
    void sort(const QString& orderBy);

private:
    struct OnDemand;
    struct Chapter;
    struct Computed;
    struct FieldsOnDemand;
    struct SortKey {
        int field;
        bool descending;
    };

    int tableRow(int row) const;
    int requireField(const QString& name) const;
    int requireChapter(const QString& name) const;
    const ColumnInfo& column(int field) const;
    QVariant storedAt(int tableRow, int field) const;
    // The value of a field read on demand, at `row` of this row set's order.
    QVariant readOnDemand(int row, int field) const;
    std::vector<SortKey> sortKeys(const QString& orderBy) const;
    // Negative, zero or positive as the table row `a` sorts before, with or after `b`.
    // From the key `first` on.
    int compareRows(int a, int b, const std::vector<SortKey>& keys, size_t first = 0) const;
    std::vector<int> tableRows() const;
    void setRows(std::vector<int> tableRows);
    QueryRows& ownTable();
    // The table of a fabricated row set, for new rows (of `width` values); throws when rows
    // cannot be added, or are not as wide as the fields.
    QueryRows& tableToFill();
    QueryRows& tableToFill(size_t width);

    std::shared_ptr<const QueryRows> m_table;
    bool m_fabricated = false;
    std::shared_ptr<const std::vector<int>> m_index; // table rows; none: the table's own order
    int m_offset = 0;
    int m_count = 0;
    std::vector<std::shared_ptr<const Chapter>> m_chapters;
    std::vector<std::shared_ptr<const Computed>> m_computed;
    std::shared_ptr<const FieldsOnDemand> m_fieldsOnDemand;
};

} // namespace report
