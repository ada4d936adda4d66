// The client details editor's tabs: which the options show, and the mark of those holding data.
#include "frmClientDetails.h"

#include "ui_frmClientDetails.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <algorithm>

namespace {

// The tabs in order, each with the controls (by data field) whose data marks it, tested in this
// order (the FEMA check boxes mark it when ticked), and the child tables whose rows of the
// client mark it.
struct TabContents {
    const char* caption;
    std::initializer_list<const char*> holders;
    std::initializer_list<const char*> childTables;
};

const TabContents tabs[] = {
    {"Notes", {"Comments"}, {}},
    {"Employer", {"EmployerName", "EmployerAddress", "EmployerCity", "EmployerDurationYears",
                  "EmployerDurationMonths", "WorkPhone", "EmployerState", "EmployerZip"}, {}},
    {"Family Members", {}, {"Family"}},
    {"Food Service", {}, {"FoodService"}},
    {"Payment History", {}, {"Payments"}},
    {"Income/Expenses", {}, {"Income", "Expenses"}},
    {"Health/Medical", {"MedicalProblems", "DietaryRequirements"}, {}},
    {"FEMA", {"FEMAEligible", "FEMAContacted", "FEMAComments"}, {}},
    {"Former Address", {"FormerAddress", "RelativesSearchingFor"}, {}},
    {"Landlord", {"LandlordName", "LandlordAddress", "LandlordCity", "LandlordState", "LandlordZipCode",
                  "LandlordPhone", "LandlordFax", "LandlordEmail"}, {}},
    {"Vehicle", {"VehicleMake", "VehicleModel", "VehicleYear"}, {}},
};

bool holdsData(const QWidget* holder)
{
    if (const auto* check = qobject_cast<const QCheckBox*>(holder))
        return check->isChecked();
    if (const auto* combo = qobject_cast<const QComboBox*>(holder))
        return !combo->currentText().isEmpty();
    if (const auto* line = qobject_cast<const QLineEdit*>(holder)) {
        // A masked box shows its mask's separators even when nothing was typed.
        const QString text = line->text();
        if (line->inputMask().isEmpty())
            return !text.isEmpty();
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(holder))
        return !plain->toPlainText().isEmpty();
    return false;
}

// The mark of a tab that holds data: a white exclamation mark on a red disc.
QIcon tabMark()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xcc, 0x00, 0x00));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(6.75, 3, 2.5, 7), 1, 1);
    painter.drawEllipse(QRectF(6.75, 11, 2.5, 2.5));
    return QIcon(picture);
}

} // namespace

void frmClientDetails::ShowTabs()
{
    reportErrors(Procedure("ShowTabs"), [this] {
        for (int i = 0; i < ui->SSTab->count(); ++i)
            ui->SSTab->setTabVisible(i, basDatabase::gablnOptions[0][i]);
    });
}

void frmClientDetails::FlagTabs()
{
    reportErrors(Procedure("FlagTabs"), [this] {
        static const QIcon mark = tabMark();
        // The grids of hidden tabs are read only when shown, so the rows are asked of the tables.
        const QStringList withRows = ChildTablesWithRows();
        for (int i = 0; i < int(std::size(tabs)); ++i) {
            if (!basDatabase::gablnOptions[0][i])
                continue;
            const bool marked =
                std::any_of(tabs[i].holders.begin(), tabs[i].holders.end(),
                            [this](const char* name) {
                                const QWidget* holder = Control(QLatin1String(name));
                                return holder && holdsData(holder);
                            })
                || std::any_of(tabs[i].childTables.begin(), tabs[i].childTables.end(),
                               [&withRows](const char* table) { return withRows.contains(QLatin1String(table)); });
            const QString caption = QLatin1String(tabs[i].caption);
            ui->SSTab->setTabIcon(i, marked ? mark : QIcon());
            ui->SSTab->setTabText(i, marked ? QLatin1Char(' ') + caption : caption);
        }
    });
}
