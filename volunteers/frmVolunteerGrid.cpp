/*
 * Describes the volunteer table to TableView, which does the showing, sorting and deleting. The
 * setup gives the headings and texts, CreateSQL turns the current volunteer query into the one
 * that fills the grid, and DetailsWindow names the editor for Edit and Add. The headings and the
 * selected fields are matched by position alone, so the two lists have to change together.
 */
#include "frmVolunteerGrid.h"

#include "VolunteerTexts.h"
#include "frmVolunteerDetails.h"
#include "db/DerivedTable.h"
#include "db/SqlText.h"
#include "ui/windows/Forms.h"

namespace {

TableView::Setup volunteerTable()
{
    return {
        QStringLiteral("frmVolunteerGrid"),
        QStringLiteral("Volunteer"),
        QStringLiteral("VolunteerID"),
        QStringLiteral("Volunteer Table"),
        QStringLiteral("cmdVolunteer"),
        {QStringLiteral("Click to add a new volunteer record."),
         QStringLiteral("Click to edit the selected volunteer's details."),
         QStringLiteral("Click to delete the selected volunteer record from the database.")},
        QStringLiteral(">ID,700|<Last Name,1400|<First Name,1200|<MI,400|<Address,2000|<City,1100|^State,600|"
                       "<Zip Code,1000|<Birth Date,1000|<Home Phone,1300|<Work Phone,1300|<Mobile Phone,1300|"
                       "<Fax,1300|<Type,2000|^Active,800|<Email Address,2000|<Employer,2000|"
                       "<Emergency Contact,2000|<Emergency Contact Phone,2500|<Affiliation,1500|"
                       "<Number In Party,1700|<Comments,5000"),
        VolunteerTexts::DeleteQuestion,
        VolunteerTexts::DeleteTitle,
        QStringLiteral("No volunteer records were found that matched the specified criteria."),
        VolunteerTexts::NoRecordsTitle,
    };
}

} // namespace

frmVolunteerGrid::frmVolunteerGrid(QWidget* parent)
    : TableView(volunteerTable(), parent)
{
}

// Wraps baseSQL as a derived table, so a filter only decides which volunteers appear. Columns,
// formats and order are set out here, and an order inside the filter does not decide the order of
// the rows.
QString frmVolunteerGrid::CreateSQL(const QString& baseSQL) const
{
    // VolunteerID is selected twice: the first is the row's key, the second the text under ID, so
    // 23 fields serve 22 headings. Format$ turns 0175551234 into (017) 555-1234. A type of 2 shows
    // its description, 2.5 shows as it stands, and 99, a key without an entry, shows nothing.
    return QStringLiteral("SELECT VolunteerID, VolunteerID, LastName, FirstName, MiddleInitial, Address, City, State, "
                          "ZipCode, BirthDate, "
                          "Format$(HomePhone, \"(###) ###-####\") AS HomePhone, "
                          "Format$(WorkPhone, \"(###) ###-####\") AS WorkPhone, "
                          "Format$(MobilePhone, \"(###) ###-####\") AS MobilePhone, "
                          "Format$(Fax, \"(###) ###-####\") AS Fax, ")
        + SqlText::listEntryText(QStringLiteral("VolunteerTypes"), QStringLiteral("VolunteerType"), QStringLiteral("Volunteer")).text()
        + QStringLiteral(" AS VolunteerTypeDescription, "
                          // Active as the details window ticks it, stored as -1 or "True" too.
                          "IIf(CBool(Active), \"Yes\", \"No\") AS Active, EMailAddress, Employer, EmergencyContact, "
                          "Format$(EmergencyContactPhone, \"(###) ###-####\") AS EmergencyContactPhone, "
                          "Affiliation, NumberInParty, Comments FROM ")
        + DerivedTable::of(baseSQL) + QStringLiteral(" ORDER BY LastName, FirstName");
}

// Edit and Add work in the same details window: Add after Edit clears the one already open.
QWidget* frmVolunteerGrid::DetailsWindow() const
{
    return Forms::get<frmVolunteerDetails>();
}
