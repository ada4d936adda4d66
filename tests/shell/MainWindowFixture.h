#pragma once

#include "ClosingProgram.h"
#include "PlaceholderDialog.h"
#include "PlaceholderWindow.h"
#include "WindowCatalog.h"
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "frmMain.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include "FakePrompter.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QCoreApplication>
#include <memory>

// A loaded main window in a private world, with helpers to open the stand-in windows.
struct MainWindowFixture {
    TestEnvironment env;
    FakePrompter prompter;
    std::unique_ptr<frmMain> main;

    MainWindowFixture()
    {
        basErrorHandler::SetLogFolder(env.folder());
        main = std::make_unique<frmMain>();
        main->MDIForm_Load();
    }

    ~MainWindowFixture()
    {
        closeProgram(main);
    }

    // An open connection on an empty file: enough for the rules that only ask whether a
    // database is open.
    void connect()
    {
        basDatabase::gadoConnection = Connection::create(env.path(QStringLiteral("open.mdb")));
    }

    // Opens (or activates) the window of this type inside the main window.
    QWidget* open(const QString& name)
    {
        QWidget* window = get(name);
        ChildWindows::Show(window);
        return window;
    }

    static PlaceholderState& state(const QString& name)
    {
        return *dynamic_cast<PlaceholderState*>(get(name));
    }

    // The window of this type; the client and volunteer windows are stood in for, as the routing
    // tests need only their members (the windows themselves are tested in tests/clients,
    // tests/services and tests/volunteers).
    static QWidget* get(const QString& name)
    {
        using namespace DataWindowRules;
        static const QStringList rowEditors{"frmFamilyMember", "frmFoodService", "frmPaymentHistory",
                                            "frmIncomeExpense"};
        static const QStringList quickEntries{"frmQuickEntryFood", "frmQuickEntryPayment"};
        if (quickEntries.contains(name))
            return Forms::get(name, [&] {
                return new Placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember,
                                       SQLMember, SortColumnMember, ViewRecordMember, SaveCurrentRecordMember>(
                    name, Kind::QuickEntry);
            });
        if (name == QLatin1String("frmClientDetails"))
            return Forms::get(name, [&] {
                return new Placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember,
                                       SQLMember, ViewRecordMember, AddNewRecordMember,
                                       SaveCurrentRecordMember, DeleteCurrentRecordMember>(name, Kind::DetailsEditor);
            });
        if (name == QLatin1String("frmClientSummary"))
            return Forms::get(name, [&] {
                return new Placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember,
                                       SQLMember, ViewRecordMember, DeleteCurrentRecordMember>(name, Kind::ClientSummary);
            });
        if (name == QLatin1String("frmClientGrid"))
            return Forms::get(name, [&] {
                return new Placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember,
                                       SQLMember, SortColumnMember, ViewRecordMember>(name, Kind::TableView);
            });
        if (rowEditors.contains(name))
            return Forms::get(name, [&] {
                return new Placeholder<ClientIDMember, DataChangedMember, AddNewRecordMember,
                                       SaveCurrentRecordMember, DeleteCurrentRecordMember>(name, Kind::RowEditor);
            });
        if (name == QLatin1String("frmVolunteerDetails"))
            return Forms::get(name, [&] {
                return new Placeholder<VolunteerIDMember, RecordIDMember, DataChangedMember, RecordsetMember,
                                       SQLMember, ViewRecordMember, AddNewRecordMember,
                                       SaveCurrentRecordMember, DeleteCurrentRecordMember>(name, Kind::DetailsEditor);
            });
        if (name == QLatin1String("frmVolunteerGrid"))
            return Forms::get(name, [&] {
                return new Placeholder<VolunteerIDMember, RecordIDMember, DataChangedMember, RecordsetMember,
                                       SQLMember, SortColumnMember, ViewRecordMember>(name, Kind::TableView);
            });
        if (name == QLatin1String("frmVolunteerService"))
            return Forms::get(name, [&] {
                return new Placeholder<VolunteerIDMember, DataChangedMember, AddNewRecordMember,
                                       SaveCurrentRecordMember, DeleteCurrentRecordMember>(name, Kind::RowEditor);
            });
        return WindowCatalog::Get(name);
    }

    // A stand-in that records what the main window does with the dialog, loaded in place of
    // the dialog itself.
    static PlaceholderDialog& dialog(const QString& name)
    {
        return *static_cast<PlaceholderDialog*>(
            Forms::get(name, [&] { return new PlaceholderDialog(name); }));
    }

    // The calls a loaded stand-in received, without its activations; none for a real window.
    static QStringList calls(const QString& name)
    {
        QWidget* window = Forms::find(name);
        if (!window)
            return {QStringLiteral("not loaded")};
        auto* standIn = dynamic_cast<PlaceholderState*>(window);
        if (!standIn)
            return {};
        QStringList received = standIn->calls;
        received.removeAll(QStringLiteral("Form_Activate"));
        return received;
    }

    QAction* action(const QString& name) const { return main->findChild<QAction*>(name); }

    // The enabled buttons of the record toolbar, by key.
    QStringList enabledButtons() const
    {
        QStringList enabled;
        for (const char* name : {"tbrOpen", "tbrNew", "tbrSave", "tbrDelete", "tbrFilter",
                                 "tbrSortAscending", "tbrSortDescending", "tbrCreateAlert"})
            if (action(QLatin1String(name))->isEnabled())
                enabled << action(QLatin1String(name))->text();
        return enabled;
    }
};
