/*
 * Implements a dialog that never waits for a user: setters pass their input to record(), which
 * logs it in `calls` and stores it in `values`, and getters read `values` back under a fixed key.
 * Where a setter and a getter share a key, as with GroupBy, StartDate and EndDate, the input
 * becomes the answer until something overwrites it. A key with no entry yields false, 0 or an
 * empty string.
 */
#include "PlaceholderDialog.h"

#include "db/Recordset.h"

PlaceholderDialog::PlaceholderDialog(const QString& name)
{
    setObjectName(name);
    setWindowTitle(name);
}

// Defined here, where db/Recordset.h is included, because destroying the unique_ptr in `records`
// needs Recordset to be a complete type.
PlaceholderDialog::~PlaceholderDialog() = default;

int PlaceholderDialog::exec()
{
    // Runs no event loop, so result() stays 0 (Rejected) unless whileShown or earlier code has set
    // it.
    showModally();
    return result();
}

void PlaceholderDialog::setTableName(const QString& vstrNewValue)
{
    record(QStringLiteral("TableName"), vstrNewValue);
}

void PlaceholderDialog::setRecordID(const QString& vstrNewValue)
{
    record(QStringLiteral("RecordID"), vstrNewValue);
}

void PlaceholderDialog::setRecordType(const QString& vstrNewValue)
{
    record(QStringLiteral("RecordType"), vstrNewValue);
}

void PlaceholderDialog::setRecordsToPrint(int vintNewValue)
{
    record(QStringLiteral("RecordsToPrint"), vintNewValue);
}

void PlaceholderDialog::setRecordset(const Recordset& radoRS)
{
    // A later call replaces the clone held here. With the clone at position 2 of 5 records, the
    // log gains "Recordset = row 2 of 5".
    records = radoRS.cloneOnCurrentRow();
    record(QStringLiteral("Recordset"), QStringLiteral("row %1 of %2")
                                            .arg(records->absolutePosition())
                                            .arg(records->recordCount()));
}

void PlaceholderDialog::setParentForm(QWidget* vfrmNewValue)
{
    // Records the window's name rather than its pointer; a null parent is logged as "ParentForm =
    // Nothing".
    record(QStringLiteral("ParentForm"),
           vfrmNewValue ? vfrmNewValue->objectName() : QStringLiteral("Nothing"));
}

void PlaceholderDialog::setFormType(const QString& vstrNewValue)
{
    record(QStringLiteral("FormType"), vstrNewValue);
}

void PlaceholderDialog::setReportType(int vintNewValue)
{
    record(QStringLiteral("ReportType"), vintNewValue);
}

void PlaceholderDialog::setGroupBy(int vintNewValue)
{
    record(QStringLiteral("GroupBy"), vintNewValue);
}

void PlaceholderDialog::setPromptForHideSSN(bool vblnNewValue)
{
    record(QStringLiteral("PromptForHideSSN"), vblnNewValue);
}

void PlaceholderDialog::setPromptForReportType(bool vblnNewValue)
{
    record(QStringLiteral("PromptForReportType"), vblnNewValue);
}

void PlaceholderDialog::setStartDate(const QString& vstrNewValue)
{
    record(QStringLiteral("StartDate"), vstrNewValue);
}

void PlaceholderDialog::setEndDate(const QString& vstrNewValue)
{
    record(QStringLiteral("EndDate"), vstrNewValue);
}

// No setter writes this key, so the answer is false until `values` is given true directly.
bool PlaceholderDialog::OKClicked() const
{
    return values.value(QStringLiteral("OKClicked")).toBool();
}

QString PlaceholderDialog::SQL() const
{
    return values.value(QStringLiteral("SQL")).toString();
}

bool PlaceholderDialog::OKPressed() const
{
    return values.value(QStringLiteral("OKPressed")).toBool();
}

int PlaceholderDialog::ReportType() const
{
    return values.value(QStringLiteral("ReportType")).toInt();
}

int PlaceholderDialog::GroupBy() const
{
    return values.value(QStringLiteral("GroupBy")).toInt();
}

bool PlaceholderDialog::HideSSN() const
{
    return values.value(QStringLiteral("HideSSN")).toBool();
}

QString PlaceholderDialog::StartDate() const
{
    return values.value(QStringLiteral("StartDate")).toString();
}

QString PlaceholderDialog::EndDate() const
{
    return values.value(QStringLiteral("EndDate")).toString();
}

bool PlaceholderDialog::ExportToFile() const
{
    return values.value(QStringLiteral("ExportToFile")).toBool();
}

bool PlaceholderDialog::IncludeFamilyMembers() const
{
    return values.value(QStringLiteral("IncludeFamilyMembers")).toBool();
}
