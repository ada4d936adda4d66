#pragma once

#include "core/TovaroError.h"
#include "db/ProgramSql.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class Recordset;

// What the alert windows share: a dialog frame without minimise and maximise boxes, owned by
// the main window (so it opens centred on it and stays out of the task bar), a load as it is
// first shown, after the caller has set its inputs, the question before a delete, and the
// alerts of the record shown brought up to date once it has closed.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    void setVisible(bool visible) override;
    // Closes it; where it stored an alert or rule, the alerts of the record shown are shown again
    // as they now stand.
    void done(int result) override;

protected:
    explicit AlertDialog(Qt::WindowFlags extraFlags = Qt::MSWindowsFixedSizeDialogHint);

    // Runs once, before the dialog first shows; traps its own errors.
    virtual void Form_Load() = 0;

    struct DeleteTexts {
        const char* question;
        const char* questionTitle;
        const char* table;
        const char* keyField;
        const char* done;
        const char* doneTitle;
    };
    // Deleting a manual alert, by its AlertID.
    static const DeleteTexts alertDeletion;
    enum class Deletion { Kept, Deleted, Failed };
    // Asks the question (Yes and No); on Yes deletes the table's row whose key field holds key
    // and says that it is done, or "Delete not successful".
    static Deletion AskAndDelete(const DeleteTexts& texts, const QString& key);

    // An updatable recordset of the query standing on its first row, or on a new pending row when
    // it has none.
    static std::unique_ptr<Recordset> OpenOrAdd(const ProgramSql& sql, const QVariantList& params);

    // Writes each control's value into the field its dataField names, where it differs from the
    // stored value, so a field left as it was keeps its Null; a value too long for its box is
    // left as stored. False when a date box refused what was typed into it, or a value was
    // refused (each said so).
    static bool WriteChangedValues(const QList<QWidget*>& controls, Recordset& rs);

    // An alert or rule was stored or deleted.
    void alertsChanged() { m_alertsChanged = true; }

    // What the pointer holds; throws when it holds nothing (it could not be read).
    template <typename T>
    static T& Required(const std::unique_ptr<T>& object,
                       std::source_location where = std::source_location::current())
    {
        if (!object)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet,
                              QStringLiteral("Object variable or With block variable not set"), where);
        return *object;
    }

private:
    bool m_loaded = false;
    bool m_alertsChanged = false;
};
