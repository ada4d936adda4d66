#pragma once

#include "ui/dialogs/KeptDialog.h"
#include "ui/windows/DialogContracts.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

namespace Ui {
class frmExport;
}
namespace ExportStatement {
struct Column;
}

// "Export Data": client or volunteer data to a comma- or tab-separated text file. The grid lays
// out the file's columns (a table, one of its fields or "[All fields]", a sort); the records
// are all of them, those of the window's view, or its current record. OK builds one SELECT
// with the shared builder, runs it read-only and writes the file (ExportFile). OK and Cancel
// only hide the dialog, which keeps its grid, file name and tables taken whole for the next
// showing, also for the other main table; closing it unloads them.
class frmExport : public KeptDialog, public DialogContract::Export {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE setTableName)
public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    void setParentForm(QWidget* vfrmNewValue) override;
    QString TableName() const { return m_tableName; }
    void setTableName(const QString& vstrNewValue) override;

public Q_SLOTS:
    // Esc and the close box cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Activate();
    void Form_Resize();
    void cmdBrowse_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdClear_Click();
    void SSDBGrid_InitColumnProps();
    void SSDBGrid_RowColChange();
    void SSDBGrid_Change();

    bool ValidateFields();
    void CreateSQL();
    void Export();
    void ExportAll();
    void ExportRecordSet();
    void ExportRecord();
    // True only when it wrote the file.
    bool OutputToFile(const QString& SQL, const QVariantList& params = {});
    // Fills the list of the current cell by its row; false in the label column.
    bool PopulateCurrentCell();
    void PopulateTables();
    void PopulateFields();
    void PopulateSortOptions();
    // The selection columns whose Table cell is filled, left to right.
    QList<ExportStatement::Column> UsedColumns() const;

    std::unique_ptr<Ui::frmExport> ui;
    QPointer<QWidget> m_parentForm;
    QString m_tableName;
    // Display names of the tables taken whole; only the grid's set-up empties it.
    QStringList mastrAllFieldsTables;
};
