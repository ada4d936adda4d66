#pragma once

#include "AlertPopup.h"
#include "ChildControl.h"
#include "ui/DataGrid.h"
#include "ui/Forms.h"
#include "ui/basFormControl.h"

#include "CriteriaFixture.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

// What one alert pop-up showed.
struct ShownPopup {
    QString kind; // "manual" or "rule"
    QString recordID, name, subject, description, createdOn;
    QString note; // below the grid of a rule's pop-up: what was left out, or why it was not checked
    QStringList headers;
    QList<QStringList> rows;
    QList<int> widths; // of the grid's columns, in twips
    QSize size;
    bool busy = false; // shown under the busy pointer
};

// Records every alert pop-up as it is shown, runs whileShown once the event loop runs, then
// presses its OK (unless pressOK is off).
class PopupWatcher : public QObject {
public:
    PopupWatcher() { qApp->installEventFilter(this); }
    ~PopupWatcher() override { qApp->removeEventFilter(this); }

    QList<ShownPopup> shown;
    std::function<void(AlertPopup*)> whileShown;
    bool pressOK = true;

    // The pop-up that is up now, if any.
    static AlertPopup* up()
    {
        for (const char* name : {"frmAlertShow", "frmAlertRuleShow"})
            if (auto* popup = qobject_cast<AlertPopup*>(Forms::find(QLatin1String(name))); popup && popup->isVisible())
                return popup;
        return nullptr;
    }

    QStringList kinds() const
    {
        QStringList result;
        for (const ShownPopup& popup : shown)
            result << popup.kind;
        return result;
    }
    QStringList subjects() const
    {
        QStringList result;
        for (const ShownPopup& popup : shown)
            result << popup.subject;
        return result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* popup = qobject_cast<AlertPopup*>(watched);
        if (event->type() != QEvent::Show || !popup)
            return false;
        ShownPopup seen;
        seen.kind = popup->objectName() == QLatin1String("frmAlertShow") ? QStringLiteral("manual")
                                                                         : QStringLiteral("rule");
        auto text = [popup](const char* name) {
            auto* label = popup->findChild<QLabel*>(QLatin1String(name));
            return label ? label->text() : QStringLiteral("(no label)");
        };
        seen.recordID = text("lblRecordID");
        seen.name = text("lblName");
        seen.subject = text("lblSubject");
        seen.description = text("lblDescription");
        seen.createdOn = text("lblCreatedOn");
        if (auto* note = popup->findChild<QLabel*>(QStringLiteral("lblNote")); note && !note->isHidden())
            seen.note = note->text();
        if (auto* grid = popup->findChild<DataGrid*>(QStringLiteral("SSDBGrid"))) {
            for (int col = 0; col < grid->cols(); ++col) {
                seen.headers << grid->caption(col);
                seen.widths << grid->colWidth(col);
            }
            for (int row = 0; row < grid->rows(); ++row) {
                QStringList cells;
                for (int col = 0; col < grid->cols(); ++col)
                    cells << grid->cellText(row, col);
                seen.rows << cells;
            }
        }
        seen.size = popup->size();
        seen.busy = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        shown << seen;
        QTimer::singleShot(0, popup, [this, popup] {
            if (whileShown)
                whileShown(popup);
            if (pressOK)
                popup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        return false;
    }
};

// The criteria fixture's clients, with what the alerts need, and the loaded windows unloaded
// at the end. Today is 5 March 2011.
struct AlertFixture : CriteriaFixture {
    ~AlertFixture()
    {
        basFormControl::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qint64 alert(const QString& table, qint64 record, const QString& subject, const QVariant& expiresOn = {},
                 const QString& description = QStringLiteral("Description"))
    {
        return db.insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn, ExpiresOn) "
                         "VALUES (?, ?, ?, ?, #3/1/2011#, ?)",
                         {table, QString::number(record), subject, description, expiresOn});
    }

    qint64 rule(const QString& subject, const QString& sql, const QString& table = QStringLiteral("Client"),
                bool active = true, const QVariant& expiresOn = {})
    {
        return db.insert("INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, ExpiresOn, SQL) "
                         "VALUES (?, 'Rule description', ?, ?, '2011-03-01 09:30:00', ?, ?)",
                         {subject, table, active, expiresOn, sql});
    }
};
