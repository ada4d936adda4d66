#pragma once

#include "query/CriteriaRow.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class DataGrid;
class DateBox;
class Recordset;
namespace CriteriaSql {
class RowRefused;
}

// Drives the criteria grid of a host window: the DataGrid named "SSDBGrid" (eight columns:
// And/Or, Table, Field, Condition, Value 1, Value 2 and the list keys of the two values) and
// the date picker named "dtpEditBox" beside it. It fills the cells' lists from the data
// dictionary as they are entered, keeps a row consistent as its cells change, hands the rows
// to the shared SQL builder and loads stored rows. Every criterion lives in the grid's cells.
//
// The host sets QueryForm and ParentTable at its load, calls PopulateColumn from the grid's
// rowColChange, FormatColumns from its change, and writes picked dates into the current cell
// itself. Each member reports its own errors and returns.
class clsQueryWizard {
public:
    // Gives a host's grid the eight columns as designed (Value 2 and the keys hidden) and the
    // add row.
    static void SetUpGrid(DataGrid* grid);

    QWidget* QueryForm() const { return mfrmQueryForm; }
    void setQueryForm(QWidget* vfrmNewValue) { mfrmQueryForm = vfrmNewValue; }
    // A table name; the Table cells offer it and its child tables (all user tables when
    // empty) from the next time one is entered.
    QString ParentTable() const { return mstrParentTable; }
    void setParentTable(const QString& vstrNewValue) { mstrParentTable = vstrNewValue; }

    // The user changed the current cell.
    void FormatColumns();
    // The user entered the current cell.
    void PopulateColumn();
    // Empties the grid and hides the Value 2 column; captions stay.
    void Clear();
    // Selects the field of every row that names one.
    void AddSearchFields();
    // Adds every row's condition, and the joins of child tables, to the builder. A row the
    // builder would refuse is shown to the user and nothing is added: False.
    bool BuildWhere();
    // Replaces the grid's rows by the stored rows of the recordset (Operator, TableName,
    // FieldName, Condition, Value1, Value2, read by position).
    void PopulateGrid(Recordset& radoRS);

    // The grid's rows, a new row being edited included.
    QList<CriteriaRow> rows() const;

    // A criteria row that the SQL builder refuses, shown as one "Data Entry Error" box naming
    // the row; nothing is logged, as the user only has to correct the row.
    static void showRefusedRow(const CriteriaSql::RowRefused& refusal);
    // A statement that the database refused, with its reason: the "SQL Error" box of the hosts.
    static void showSQLError(const QString& description);

private:
    void PopulateTables();
    void PopulateFields();
    void PopulateConditions();
    void PopulateList(const QString& vstrListTable);
    void PopulateValue(int col);
    void fillList(int col, const QStringList& entries);

    DataGrid* grid() const;
    DateBox* picker() const;
    CriteriaRow currentRow() const;

    QPointer<QWidget> mfrmQueryForm;
    QString mstrParentTable;
};
