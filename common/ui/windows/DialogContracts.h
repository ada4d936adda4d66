#pragma once

#include <QString>

class QWidget;
class Recordset;

// What the main window hands the dialogs of its File, Data and Tools menus, and what it reads
// back, as interfaces the compiler checks. Each dialog implements its interface; the main
// window finds the interface on the dialog's one instance (DataWindow::member), sets the
// inputs, shows the dialog modally (Forms::showModal) and reads the results before the dialog
// unloads.
namespace DialogContract {

// frmFilter: the filter of the active client or volunteer window (Data > Filter...).
class Filter {
public:
    virtual ~Filter() = default;
    // "Client" or "Volunteer"; another table than the one before clears the criteria.
    virtual void setTableName(const QString& vstrNewValue) = 0;
    // True only when the dialog was closed with OK.
    virtual bool OKClicked() const = 0;
    // After OK, the query for the window; empty removes the window's filter.
    virtual QString SQL() const = 0;
};

// frmAlertCreate: the manual alert of one record (File > Create Alert...). Nothing is read back.
class AlertCreate {
public:
    virtual ~AlertCreate() = default;
    // "Client" or "Volunteer".
    virtual void setTableName(const QString& vstrNewValue) = 0;
    // The record's key.
    virtual void setRecordID(const QString& vstrNewValue) = 0;
};

// frmLabelPrint: mailing labels for the current data window (File > Print Labels...). Nothing
// is read back.
class LabelPrint {
public:
    virtual ~LabelPrint() = default;
    // "Clients" or "Volunteers", or empty; the caption is "Print Labels - " followed by it.
    virtual void setRecordType(const QString& vstrNewValue) = 0;
    // The option preselected: 0 all records, 1 the current record set, any other value the
    // current record.
    virtual void setRecordsToPrint(int vintNewValue) = 0;
    // Keeps a read-only clone standing on the given recordset's current record
    // (Recordset::cloneOnCurrentRow). Throws, keeping nothing, when the recordset has no
    // current record; the caller then reports it and does not show the dialog.
    virtual void setRecordset(const Recordset& radoRS) = 0;
};

// frmExport: client or volunteer data to a text file (Data > Export). Nothing is read back.
class Export {
public:
    virtual ~Export() = default;
    // The client or volunteer window whose records are exported (the dialog reads its SQL and
    // RecordID); null when none is open, and then only all records can be exported.
    virtual void setParentForm(QWidget* vfrmNewValue) = 0;
    // "Client" or "Volunteer"; the caption is "Export " followed by it and " Data".
    virtual void setTableName(const QString& vstrNewValue) = 0;
};

} // namespace DialogContract
