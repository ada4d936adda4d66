/*
 * Plays the user at modal duplicate choosers: a repeating timer looks for the active one, records
 * what it shows in the shown list, then carries out the next scripted action. The object must
 * exist before the code that opens a chooser, and needs a running event loop.
 */
#pragma once

#include "frmSelectDuplicate.h"
#include "ui/grids/FlexGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Answers each duplicate chooser that shows, in turn: "Accept", "Cancel", "Close" (its close
// box) or "GoTo n" (row n chosen first), and records what each one showed.
class ChooserScript : public QObject {
public:
    explicit ChooserScript(QStringList actions)
        : m_actions(std::move(actions))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(0);
    }

    struct Shown {
        QString caption;
        QStringList rows; // "n Last First" per data row
        bool goToEnabled;
        QString instructions;
    };
    QList<Shown> shown;

private:
    void answer()
    {
        auto* chooser = qobject_cast<frmSelectDuplicate*>(QApplication::activeModalWidget());
        // The timer can fire again while an answered chooser is still up; m_last keeps that from
        // using up the next action.
        if (!chooser || !chooser->isVisible() || chooser == m_last || m_actions.isEmpty())
            return;
        m_last = chooser;
        auto* grid = chooser->findChild<FlexGrid*>("grdData");
        Shown seen{chooser->windowTitle(), {}, chooser->findChild<QPushButton*>("cmdGoTo")->isEnabled(),
                   chooser->findChild<QLabel*>("lblLabel2")->text()};
        for (int row = 1; row < grid->rows(); ++row)
            seen.rows << QStringList{grid->textMatrix(row, 0), grid->textMatrix(row, 1), grid->textMatrix(row, 2)}.join(' ');
        shown << seen;
        const QString action = m_actions.takeFirst();
        if (action.startsWith("GoTo")) {
            // "GoTo 2" yields 2, the second data row, since row 0 holds the headers.
            grid->setRow(action.section(' ', 1).toInt());
            QTest::mouseClick(chooser->findChild<QPushButton*>("cmdGoTo"), Qt::LeftButton);
        } else if (action == "Close") {
            chooser->close();
        } else {
            QTest::mouseClick(chooser->findChild<QPushButton*>("cmd" + action), Qt::LeftButton);
        }
    }

    QStringList m_actions;
    QTimer m_timer;
    // Becomes null when the chooser is destroyed, so a later one at the same address still gets
    // its answer.
    QPointer<frmSelectDuplicate> m_last;
};
