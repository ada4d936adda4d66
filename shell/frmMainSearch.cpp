// The main window's record search: the query for the search bar's texts, the choice among
// several hits, and the found record shown in the active window.
#include "frmMain.h"

#include "SearchBar.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "query/RecordSearch.h"
#include "ui/dialogs/frmSelect.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/Forms.h"

#include <QComboBox>

namespace {

// The chooser's label for `count` hits; without the number while they are still being counted.
QString chooserLabel(std::optional<int> count)
{
    const QString found = count ? QString::number(*count) + QStringLiteral(" entries were found")
                                : QStringLiteral("Entries were found");
    return found
        + QStringLiteral(" that match the specified criteria. \r\nSelect an entry from the list, then click 'OK'.");
}

// The key of the record the user means: the one hit, or the one chosen among several;
// empty when there is none or the user cancels. Hits still being counted show in the chooser at
// once, their number following.
QString chosenKey(RecordSearch::Hits hits, const QString& keyField, const QString& chooserCaption,
                  const QString& procName)
{
    if (hits.count == 0) {
        prompter().message(QStringLiteral("No record was found matching the specified criteria."),
                           QStringLiteral("No Record Found"));
        return {};
    }
    if (hits.count == 1)
        return basTovaro::NullToString(hits.rows->value(keyField));
    frmSelect* chooser = Forms::get<frmSelect>();
    chooser->setFormCaption(chooserCaption);
    chooser->setFormLabel(chooserLabel(hits.count));
    chooser->setRecordset(std::move(hits.rows), hits.count);
    if (hits.counting)
        QObject::connect(hits.counting.get(), &HitCount::finished, chooser, [&hits, chooser, procName] {
            reportErrors(procName, [&] {
                const int count = hits.counting->wait();
                chooser->setFormLabel(chooserLabel(count));
                chooser->setRowCount(count);
            });
        });
    Forms::showModal(chooser);
    const QString key = chooser->OKClicked() ? chooser->RecordID() : QString();
    return key;
}

// One search; a failure leaves the windows as they are, the text stays in the history.
void search(SearchBar& bar, RecordSearch::Table table, const QString& procName,
            const QString& chooserCaption)
{
    reportErrors(procName, [&] {
        const QString text = bar.cboSearchFor()->currentText();
        bar.AddSearchForItem(text);
        RecordSearch::Query query;
        try {
            query = RecordSearch::Build(table, bar.cboSearchOn()->currentText(), text);
        } catch (const TovaroError& e) {
            // A text that cannot be a value of the field is the user's to correct.
            if (e.number() != TovaroErrorNumber::TypeMismatch)
                throw;
            prompter().message(e.description(), QStringLiteral("Data Entry Error"), Prompter::Warning);
            return;
        }
        const QString key =
            chosenKey(RecordSearch::Find(basDatabase::connection(), query), query.keyField, chooserCaption, procName);
        if (!key.isEmpty())
            ignoreErrors([&] {
                DataWindow::member<DataWindow::CanViewRecord>(ChildWindows::Active()).ViewRecord(key);
            });
    });
}

} // namespace

void frmMain::StartSearch()
{
    ignoreErrors([this] {
        if (RecordSearch::ForWindow(ChildWindows::ActiveName()) == RecordSearch::Table::Volunteer)
            SearchForVolunteer();
        else
            SearchForClient();
    });
}

void frmMain::SearchForClient()
{
    search(*m_searchBar, RecordSearch::Table::Client, QStringLiteral("frmMain.SearchForClient"),
           QStringLiteral("Select Client"));
}

void frmMain::SearchForVolunteer()
{
    search(*m_searchBar, RecordSearch::Table::Volunteer,
           QStringLiteral("frmMain.SearchForVolunteer"), QStringLiteral("Select Volunteer"));
}
