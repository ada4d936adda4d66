// The client details editor's tabs: which the options show, and the mark of those holding data.
#include "frmClientDetails.h"

#include "ui_frmClientDetails.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <algorithm>

namespace {

// The tabs in order, each with the controls (by data field) and child grids (by name) whose
// data marks it, tested in this order; the FEMA check boxes mark it when ticked.
struct TabContents {
    const char* caption;
    std::initializer_list<const char*> holders;
};

const TabContents tabs[] = {
    {"Notes", {"Comments"}},
    {"Employer", {"EmployerName", "EmployerAddress", "EmployerCity", "EmployerDurationYears",
                  "EmployerDurationMonths", "WorkPhone", "EmployerState", "EmployerZip"}},
    {"Family Members", {"grdData_0"}},
    {"Food Service", {"grdData_1"}},
    {"Payment History", {"grdData_2"}},
    {"Income/Expenses", {"grdData_3", "grdData_4"}},
    {"Health/Medical", {"MedicalProblems", "DietaryRequirements"}},
    {"FEMA", {"FEMAEligible", "FEMAContacted", "FEMAComments"}},
    {"Former Address", {"FormerAddress", "RelativesSearchingFor"}},
    {"Landlord", {"LandlordName", "LandlordAddress", "LandlordCity", "LandlordState", "LandlordZipCode",
                  "LandlordPhone", "LandlordFax", "LandlordEmail"}},
    {"Vehicle", {"VehicleMake", "VehicleModel", "VehicleYear"}},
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
    if (const auto* grid = qobject_cast<const FlexGrid*>(holder))
        return grid->rows() > 1 && !grid->textMatrix(1, 1).isEmpty();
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
        for (int i = 0; i < int(std::size(tabs)); ++i) {
            if (!basDatabase::gablnOptions[0][i])
                continue;
            bool marked = false;
            for (const char* name : tabs[i].holders) {
                const QWidget* holder = Control(QLatin1String(name));
                if (!holder)
                    holder = findChild<FlexGrid*>(QLatin1String(name));
                if (holder && holdsData(holder)) {
                    marked = true;
                    break;
                }
            }
            const QString caption = QLatin1String(tabs[i].caption);
            ui->SSTab->setTabIcon(i, marked ? mark : QIcon());
            ui->SSTab->setTabText(i, marked ? QLatin1Char(' ') + caption : caption);
        }
    });
}
