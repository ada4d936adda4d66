#pragma once

#include "core/TovaroError.h"
#include "db/ProgramSql.h"

#include <QString>
#include <QWidget>
#include <optional>

class Recordset;

// The data-window contract: the members the main window calls on a data window by name.
// Each group is an interface; a window implements only the groups it has, and a caller
// that finds a group missing (dynamic_cast) treats the member as absent.
namespace DataWindow {

// Key of the window's current client; row editors: their owner client.
class HasClientID {
public:
    virtual ~HasClientID() = default;
    virtual QString ClientID() const = 0;
};

class HasVolunteerID {
public:
    virtual ~HasVolunteerID() = default;
    virtual QString VolunteerID() const = 0;
};

// The same key as ClientID or VolunteerID, for the export dialog.
class HasRecordID {
public:
    virtual ~HasRecordID() = default;
    virtual QString RecordID() const = 0;
};

// True while the current record has unsaved edits.
class HasDataChanged {
public:
    virtual ~HasDataChanged() = default;
    virtual bool DataChanged() const = 0;
};

// The records of the window's query, standing on its current record (Print Labels reads them);
// null when it has none open.
class HasRecordset {
public:
    virtual ~HasRecordset() = default;
    virtual ::Recordset* Recordset() = 0;
};

// The window's base query. Writing an empty text restores the default query and the plain
// caption; ExecuteSQL reopens the records on the base query and shows them.
class HasSQL {
public:
    // The filter that writing `sql` sets: SQL from outside the program, or none for an empty
    // text, which leaves the window its own query.
    static std::optional<OutsideSql> FilterOf(const QString& sql)
    {
        return sql.isEmpty() ? std::nullopt : std::optional<OutsideSql>(OutsideSql(sql));
    }
    virtual ~HasSQL() = default;
    virtual QString SQL() const = 0;
    virtual void setSQL(const QString& vstrNewValue) = 0;
    virtual void ExecuteSQL() = 0;
};

// 1 ascending, 2 descending, on the grid's current column.
class CanSortColumn {
public:
    virtual ~CanSortColumn() = default;
    virtual void SortColumn(int vintSortValue) = 0;
};

class CanViewRecord {
public:
    virtual ~CanViewRecord() = default;
    virtual void ViewRecord(const QString& vstrNewValue) = 0;
};

class CanAddNewRecord {
public:
    virtual ~CanAddNewRecord() = default;
    virtual void AddNewRecord() = 0;
};

class CanSaveCurrentRecord {
public:
    virtual ~CanSaveCurrentRecord() = default;
    virtual void SaveCurrentRecord() = 0;
};

class CanDeleteCurrentRecord {
public:
    virtual ~CanDeleteCurrentRecord() = default;
    virtual void DeleteCurrentRecord() = 0;
};

// "May I close?": the window's own close question, such as "Save Record?" while it holds
// unsaved edits. True when it may close: nothing to save, saved, or the user chose to drop
// the edits; false when the user chose to stay (Cancel, or a save that failed), and then the
// window keeps its edits as they are. Whatever closes the window asks it first (the window
// registry's close filter, see Forms.h); when the main window closes several windows, it asks
// every one before it closes any, and a window that agreed is then closed without a second
// question. So a window asks here and never in its own closeEvent, which only unloads.
class CanQueryUnload {
public:
    virtual ~CanQueryUnload() = default;
    virtual bool QueryUnload() = 0;
};

// The member group M of the window, as a call by name finds it: throws when there is no
// window or the window lacks the member.
template <typename M>
M& member(QWidget* window, std::source_location where = std::source_location::current())
{
    if (!window)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet,
                          QStringLiteral("Object variable or With block variable not set"), where);
    auto* found = dynamic_cast<M*>(window);
    if (!found)
        throw TovaroError(TovaroErrorNumber::NoSuchMember,
                          QStringLiteral("Object doesn't support this property or method"), where);
    return *found;
}

} // namespace DataWindow
