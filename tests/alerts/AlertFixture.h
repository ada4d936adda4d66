/*
 * Reads the alert window back as plain values and writes the Alert and AlertRule rows that tests
 * need. shownAlerts() looks up the open window, takes its plain frames as alerts and finds the
 * parts of each by object name, so renaming a widget in the window breaks the reading.
 * AlertFixture adds its inserts to the criteria fixture's database and unloads the windows before
 * that base is destroyed.
 */
#pragma once

#include "AlertWindow.h"
#include "ChildControl.h"
#include "core/Twips.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"

#include "CriteriaFixture.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

// One alert as the alert window lists it.
struct ShownEntry {
    // Taken from the object name of the alert's frame; kinds() and the filters below compare these
    // exact words.
    QString kind; // "manual", "rule" or "notice"
    QString subject, description, createdOn;
    QString note; // below a rule's rows: what was left out
    QString notice;
    QStringList headers;
    QList<QStringList> rows;
    QList<int> widths; // of the rows' columns, in twips
};

// What the alert window shows now; nothing when it is not up.
struct ShownAlerts {
    // Belongs to the program and is valid only until the window closes; the other fields are
    // copies that outlive it.
    AlertWindow* window = nullptr;
    QString recordID;
    QString title;
    QList<ShownEntry> entries;

    QStringList kinds() const
    {
        QStringList result;
        for (const ShownEntry& entry : entries)
            result << entry.kind;
        return result;
    }
    QStringList subjects() const
    {
        QStringList result;
        // A notice stands in the list with its own text, so a test sees its place among the
        // alerts.
        for (const ShownEntry& entry : entries)
            result << (entry.kind == QLatin1String("notice") ? entry.notice : entry.subject);
        return result;
    }
    QStringList notices() const
    {
        QStringList result;
        for (const ShownEntry& entry : entries)
            if (entry.kind == QLatin1String("notice"))
                result << entry.notice;
        return result;
    }
};

inline ShownAlerts shownAlerts()
{
    ShownAlerts shown;
    auto* window = qobject_cast<AlertWindow*>(Forms::find(QStringLiteral("AlertWindow")));
    // A hidden window counts as none, so callers can test the window pointer for "nothing shown".
    if (!window || !window->isVisible())
        return shown;
    shown.window = window;
    shown.recordID = window->recordID();
    shown.title = window->windowTitle();
    for (QFrame* frame : window->findChildren<QFrame*>()) {
        // Labels and grids are frames too: an alert is a plain one.
        if (frame->metaObject() != &QFrame::staticMetaObject)
            continue;
        ShownEntry entry;
        entry.kind = frame->objectName();
        // A label that an alert does not have reads as an empty text, which lets one loop serve
        // the three kinds.
        auto text = [frame](const char* name) {
            auto* label = frame->findChild<QLabel*>(QLatin1String(name));
            return label ? label->text() : QString();
        };
        entry.subject = text("subject");
        entry.description = text("description");
        entry.createdOn = text("createdOn");
        entry.note = text("note");
        entry.notice = text("notice");
        if (auto* grid = frame->findChild<QTableWidget*>(QStringLiteral("rows"))) {
            for (int col = 0; col < grid->columnCount(); ++col) {
                // The header and the cells are read without a null test, so the window must set an
                // item for each column and each cell.
                entry.headers << grid->horizontalHeaderItem(col)->text();
                entry.widths << Twips::fromPixels(grid->columnWidth(col));
            }
            for (int row = 0; row < grid->rowCount(); ++row) {
                QStringList cells;
                for (int col = 0; col < grid->columnCount(); ++col)
                    cells << grid->item(row, col)->text();
                entry.rows << cells;
            }
        }
        shown.entries << entry;
    }
    return shown;
}

// The criteria fixture's clients, with what the alerts need, and the loaded windows unloaded
// at the end. Today is 5 March 2011.
struct AlertFixture : CriteriaFixture {
    ~AlertFixture()
    {
        // Runs before the base destructor, so the windows go while the fixture's database still
        // exists.
        basFormControl::UnloadAllForms();
        // Objects given to deleteLater() wait for an event loop, which a test does not return to
        // here; sending the events deletes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qint64 alert(const QString& table, qint64 record, const QString& subject, const QVariant& expiresOn = {},
                 const QString& description = QStringLiteral("Description"))
    {
        // CreatedOn is a day without a time, and the key is stored as text. Returns the new
        // alert's key.
        return db.insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn, ExpiresOn) "
                         "VALUES (?, ?, ?, ?, #3/1/2011#, ?)",
                         {table, QString::number(record), subject, description, expiresOn});
    }

    qint64 rule(const QString& subject, const QString& sql, const QString& table = QStringLiteral("Client"),
                bool active = true, const QVariant& expiresOn = {})
    {
        // CreatedOn has a time of day, unlike that of alert(), so both ways of showing it can be
        // tested. Returns the new rule's key, the number that notices name.
        return db.insert("INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, ExpiresOn, SQL) "
                         "VALUES (?, 'Rule description', ?, ?, '2011-03-01 09:30:00', ?, ?)",
                         {subject, table, active, expiresOn, sql});
    }
};
