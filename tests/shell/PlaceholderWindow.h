#pragma once

#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/DataWindowRules.h"

#include <QStringList>
#include <QWidget>

// Stand-ins for the data windows in the tests of the main window's routing: each has the
// contract members of the window it stands for, counts itself in and out, sets the record
// toolbar as its kind does, and records the calls it receives.

// What a stand-in holds and records, shared by the member groups it is made of.
struct PlaceholderState {
    virtual ~PlaceholderState() = default;
    QStringList calls;
    QString key; // ClientID, VolunteerID and RecordID alike
    QString sql;
    bool dataChanged = false;
    bool refuseClose = false; // as when the user cancels its "Save Record?"
    ::Recordset* records = nullptr; // not owned; a stand-in opens none of its own
};

class PlaceholderWindow : public QWidget,
                          public ChildWindows::Activation,
                          public DataWindow::CanQueryUnload,
                          public virtual PlaceholderState {
public:
    PlaceholderWindow(const QString& name, DataWindowRules::Kind kind);

    void Form_Activate() override;
    bool QueryUnload() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    DataWindowRules::Kind m_kind;
    bool m_positioned = false;
    bool m_unloaded = false;
};

// The member groups a stand-in is made of.
struct ClientIDMember : DataWindow::HasClientID, virtual PlaceholderState {
    QString ClientID() const override { return key; }
};

struct VolunteerIDMember : DataWindow::HasVolunteerID, virtual PlaceholderState {
    QString VolunteerID() const override { return key; }
};

struct RecordIDMember : DataWindow::HasRecordID, virtual PlaceholderState {
    QString RecordID() const override { return key; }
};

struct DataChangedMember : DataWindow::HasDataChanged, virtual PlaceholderState {
    bool DataChanged() const override { return dataChanged; }
};

struct RecordsetMember : DataWindow::HasRecordset, virtual PlaceholderState {
    ::Recordset* Recordset() override { return records; }
};

struct SQLMember : DataWindow::HasSQL, virtual PlaceholderState {
    QString SQL() const override { return sql; }
    void setSQL(const QString& vstrNewValue) override;
    void ExecuteSQL() override;
};

struct SortColumnMember : DataWindow::CanSortColumn, virtual PlaceholderState {
    void SortColumn(int vintSortValue) override;
};

struct ViewRecordMember : DataWindow::CanViewRecord, virtual PlaceholderState {
    void ViewRecord(const QString& vstrNewValue) override;
};

struct AddNewRecordMember : DataWindow::CanAddNewRecord, virtual PlaceholderState {
    void AddNewRecord() override;
};

struct SaveCurrentRecordMember : DataWindow::CanSaveCurrentRecord, virtual PlaceholderState {
    void SaveCurrentRecord() override;
};

struct DeleteCurrentRecordMember : DataWindow::CanDeleteCurrentRecord, virtual PlaceholderState {
    void DeleteCurrentRecord() override;
};

template <typename... Members>
class Placeholder final : public PlaceholderWindow, public Members... {
public:
    using PlaceholderWindow::PlaceholderWindow;
};
