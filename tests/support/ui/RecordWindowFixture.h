#pragma once

#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "ui/controls/DateBox.h"
#include "ui/records/BoundControls.h"
#include "ui/records/RecordNavigationBar.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include "ChildControl.h"
#include "FakeMainWindow.h"
#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

// Record windows on a fresh database (with three zip codes), with the main window, prompts and
// settings stood in for, and what a user does to their bound controls and buttons. Every window
// is unloaded when the fixture ends.
struct RecordWindowFixture {
    TestEnvironment env;
    FakePrompter prompter;
    FakeMainWindow main;
    TestDatabase db{env};

    RecordWindowFixture()
    {
        basErrorHandler::SetLogFolder(env.folder());
        db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('46060', 'Noblesville', 'IN'), "
                  "('45011', 'Hamilton', 'OH'), ('99999', 'Nowhere', 'ZZ')");
    }

    ~RecordWindowFixture()
    {
        basFormControl::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basTovaro::gintOpenFormCount = 0;
        basTovaro::gfrmActiveForm = nullptr;
    }

    // Opens a details editor: on its first record, or on the key given ("ADD" for a new one).
    template <typename Window>
    static Window* openDetails(const QString& key = QString())
    {
        auto* window = Forms::get<Window>();
        if (key.isEmpty())
            ChildWindows::Show(window);
        else if (key == QLatin1String("ADD"))
            window->AddNewRecord();
        else
            window->ViewRecord(key);
        return window;
    }

    static QWidget* control(QWidget* window, const QString& dataField)
    {
        for (QWidget* control : BoundControls::collect(window))
            if (BoundControls::dataField(control) == dataField)
                return control;
        qFatal("no control bound to %s", qPrintable(dataField));
    }

    // What the user types or picks in the control bound to the field.
    static void type(QWidget* window, const QString& dataField, const QString& text)
    {
        QWidget* target = control(window, dataField);
        if (auto* combo = qobject_cast<QComboBox*>(target)) {
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(combo->findText(text));
        } else if (auto* check = qobject_cast<QCheckBox*>(target)) {
            check->setChecked(text == QLatin1String("1"));
        } else if (auto* date = qobject_cast<DateBox*>(target)) {
            // A date counts as the user's typing, key by key.
            date->selectAll();
            if (text.isEmpty())
                QTest::keyClick(date, Qt::Key_Delete);
            else
                QTest::keyClicks(date, text);
        } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
            line->setText(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
            plain->setPlainText(text);
        }
    }

    // Each "Field=text" in turn.
    static void type(QWidget* window, const QStringList& edits)
    {
        for (const QString& edit : edits)
            type(window, edit.section(QLatin1Char('='), 0, 0), edit.section(QLatin1Char('='), 1));
    }

    // What the control bound to the field shows.
    static QString shown(QWidget* window, const QString& dataField)
    {
        QWidget* target = control(window, dataField);
        if (auto* combo = qobject_cast<QComboBox*>(target))
            return combo->currentText();
        if (auto* check = qobject_cast<QCheckBox*>(target))
            return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        if (auto* line = qobject_cast<QLineEdit*>(target))
            return line->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
            return plain->toPlainText();
        return QString();
    }

    static QString status(QWidget* window)
    {
        return window->findChild<RecordNavigationBar*>(QStringLiteral("picStatBox"))->status();
    }

    template <typename T = QWidget>
    static T* child(QWidget* window, const QString& name)
    {
        return ::child<T>(window, qPrintable(name));
    }

    static void click(QWidget* window, const QString& button)
    {
        QTest::mouseClick(child(window, button), Qt::LeftButton);
    }

    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(child(window, QStringLiteral("txtData_1")), key, modifiers);
    }
};
