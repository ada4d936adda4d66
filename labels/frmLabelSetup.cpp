/*
 * Edits label templates through a recordset borrowed from the caller, whose current row is the
 * template being edited. Picking a list entry moves the recordset to that row and fills the boxes;
 * New empties them and sets mblnNewTemplate, which makes the next store add a row instead. OK
 * checks the measurement boxes, then looks for empty ones, then stores the row and the default
 * flags in one transaction. Setting the recordset must come before the first show, because that
 * show loads the list from it.
 */
#include "frmLabelSetup.h"

#include "ui_frmLabelSetup.h"

#include "basDatabase.h"
#include "core/Convert.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/StoredYesNo.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace {

const QString title = QStringLiteral("Label Setup");

// The spin buttons work in hundredths of an inch on a grid of 5.
constexpr qint64 grid = 5;

qint64 floorToGrid(qint64 hundredths)
{
    // Integer division cuts toward zero, so a negative number is first lowered by 4 to round down:
    // 52 gives 50, and -52 becomes -56 / 5 = -11, hence -55. DecrementValue depends on the
    // negative case.
    return (hundredths >= 0 ? hundredths : hundredths - (grid - 1)) / grid * grid;
}

// The measurements in the order of m_measures: their names in messages, and the most each may
// be. No sheet of labels is longer than ledger paper, 17 inches; the counts' arrows stop at 999.
struct MeasureRule {
    const char* caption;
    double most;
    const char* unit;
};
constexpr MeasureRule measureRules[] = {
    {"Top Margin", 17, " inches"},   {"Side Margin", 17, " inches"}, {"Vertical Pitch", 17, " inches"},
    {"Horizontal Pitch", 17, " inches"}, {"Label Height", 17, " inches"}, {"Label Width", 17, " inches"},
    {"Number Across", 999, ""},      {"Number Down", 999, ""},
};

qint64 hundredthsIn(const QString& text)
{
    // An empty box counts as 0, so the arrows work on it. Rounding is needed because 0.29 * 100
    // comes out just under 29 in a double and a plain cast would give 28.
    return text.isEmpty() ? 0 : std::llround(Convert::toDouble(text) * 100);
}

QString gridText(qint64 hundredths)
{
    return QString::number(double(hundredths) / 100, 'f', 2);
}

} // namespace

frmLabelSetup::frmLabelSetup()
    : QDialog(prompter().parentWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmLabelSetup>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // A box's position here picks its row in measureRules, in Validate as well as in cmdOK_Click.
    // Changing the order in one place alone would pair a box with another one's caption and limit.
    // The second member is the column name, which for the label height and width differs from the
    // box's name.
    m_measures = {{ui->txtTopMargin, "TopMargin"},        {ui->txtSideMargin, "SideMargin"},
                  {ui->txtVerticalPitch, "VerticalPitch"}, {ui->txtHorizontalPitch, "HorizontalPitch"},
                  {ui->txtLabelHeight, "Height"},          {ui->txtLabelWidth, "Width"},
                  {ui->txtNumberAcross, "NumberAcross"},   {ui->txtNumberDown, "NumberDown"}};
    const std::pair<UpDown*, QLineEdit*> spins[] = {
        {ui->udnTopMargin, ui->txtTopMargin},         {ui->udnSideMargin, ui->txtSideMargin},
        {ui->udnVerticalPitch, ui->txtVerticalPitch}, {ui->udnHorizontalPitch, ui->txtHorizontalPitch},
        {ui->udnLabelHeight, ui->txtLabelHeight},     {ui->udnLabelWidth, ui->txtLabelWidth}};
    for (const auto& [spin, box] : spins) {
        spin->takeArrowKeysOf(box);
        connect(spin, &UpDown::upClicked, this, [this, box] { IncrementValue(box); });
        connect(spin, &UpDown::downClicked, this, [this, box] { DecrementValue(box); });
    }
    ui->udnNumberAcross->setBuddy(ui->txtNumberAcross, 0, 999);
    ui->udnNumberDown->setBuddy(ui->txtNumberDown, 0, 999);

    connect(ui->cboTemplate, &QComboBox::activated, this, [this] { cboTemplate_Click(); });
    // Code that changes the name text also fires this, so cmdNew_Click has to disable OK after it
    // has cleared the controls.
    connect(ui->cboTemplate, &QComboBox::editTextChanged, this, [this] { ui->cmdOK->setEnabled(true); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui->cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(ui->cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // A box is checked when the focus leaves it for a control that checks, as every control but
    // New, Delete and Cancel does; OK checks in its own click.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // There is no new focus widget when the application loses the focus, and a message box
        // lies outside this dialog; neither counts as leaving a box.
        if (!now || !isAncestorOf(now) || now == ui->cmdOK || now == ui->cmdNew || now == ui->cmdDelete
            || now == ui->cmdCancel)
            return;
        for (const auto& [box, column] : m_measures) {
            if (box == old)
                Validate(box);
        }
    });
}

frmLabelSetup::~frmLabelSetup() = default;

void frmLabelSetup::setVisible(bool visible)
{
    // The caller sets the properties between creating and showing the dialog.
    if (visible && !std::exchange(m_loaded, true))
        Form_Load();
    QDialog::setVisible(visible);
}

// With no template to preselect, or one whose ID is not in the list, the dialog starts as if New
// had been clicked. The same happens when there are no templates yet.
void frmLabelSetup::Form_Load()
{
    reportErrors(QStringLiteral("frmLabelSetup.Form_Load"), [this] {
        mblnOKPressed = false;
        mblnNewTemplate = false;
        LoadTemplates();
        if (ui->cboTemplate->currentIndex() < 0)
            cmdNew_Click();
    });
}

void frmLabelSetup::LoadTemplates()
{
    reportErrors(QStringLiteral("frmLabelSetup.LoadTemplates"), [this] {
        // Filling an editable list changes its text, which would enable OK through
        // editTextChanged.
        QSignalBlocker quiet(ui->cboTemplate);
        ui->cboTemplate->clear();
        int preselected = -1;
        ::Recordset& rs = *madoLabelsRS;
        if (rs.recordCount() > 0) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                // A row without a description has no name to show, so it stays out of the list and
                // cannot be picked here.
                if (rs.field(QStringLiteral("Description")).isNull())
                    continue;
                const int id = Convert::toLong(rs.value(QStringLiteral("ID")));
                ui->cboTemplate->addItem(rs.value(QStringLiteral("Description")).toString(), id);
                if (id == mlngLabelTemplateID)
                    preselected = ui->cboTemplate->count() - 1;
            }
        }
        // Needed for -1 too, since Qt selects the first entry added to an empty list by itself.
        ui->cboTemplate->setCurrentIndex(preselected);
        quiet.unblock();
        // Setting the index from code does not emit activated, so the handler is called directly
        // to move the recordset and fill the boxes.
        if (preselected >= 0)
            cboTemplate_Click();
    });
}

// Leaves the recordset on the picked row, which is what cmdDelete_Click and UpdateTemplate then
// act on. Code that moves the recordset in between must bring it back. If the ID is not found, the
// boxes and the mode stay as they were.
void frmLabelSetup::cboTemplate_Click()
{
    reportErrors(QStringLiteral("frmLabelSetup.cboTemplate_Click"), [this] {
        const QVariant id = ui->cboTemplate->currentData();
        ::Recordset& rs = *madoLabelsRS;
        rs.moveFirst();
        if (!rs.find(QStringLiteral("ID"), id))
            return;
        mblnNewTemplate = false;
        PopulateControls();
        ui->cmdOK->setEnabled(true);
        ui->cmdDelete->setEnabled(true);
    });
}

void frmLabelSetup::PopulateControls()
{
    reportErrors(QStringLiteral("frmLabelSetup.PopulateControls"), [this] {
        const ::Recordset& rs = *madoLabelsRS;
        // A stored value that cannot be read as yes or no shows as an unticked box.
        ui->chkSetAsDefault->setChecked(StoredYesNo::read(rs.value(QStringLiteral("Default"))).value_or(false));
        for (const auto& [box, column] : m_measures)
            box->setText(basTovaro::NullToString(rs.value(QLatin1String(column))));
    });
}

void frmLabelSetup::ClearControls()
{
    ignoreErrors([this] {
        ui->cboTemplate->setCurrentIndex(-1);
        ui->cboTemplate->setEditText(QString());
        ui->chkSetAsDefault->setChecked(false);
        for (const auto& [box, column] : m_measures)
            box->clear();
    });
}

void frmLabelSetup::cmdNew_Click()
{
    // The order matters: clearing the name may enable OK through editTextChanged, so the button is
    // disabled afterwards. Typing a name enables it again.
    ClearControls();
    mblnNewTemplate = true;
    ui->cmdOK->setEnabled(false);
    ui->cmdDelete->setEnabled(false);
    ui->cboTemplate->setFocus();
}

int frmLabelSetup::selectedEntry() const
{
    const int index = ui->cboTemplate->currentIndex();
    // Typing over the name of an editable list does not change its current index, so the text is
    // compared as well. With "Small" picked and "Small 2" typed, the index still points to "Small"
    // but the result is -1, and Delete does nothing.
    return index >= 0 && ui->cboTemplate->currentText() == ui->cboTemplate->itemText(index) ? index : -1;
}

void frmLabelSetup::cmdDelete_Click()
{
    reportErrors(QStringLiteral("frmLabelSetup.cmdDelete_Click"), [this] {
        const int entry = selectedEntry();
        // An entry that carries no ID converts to 0 and is refused like a renamed one.
        if (entry < 0 || ui->cboTemplate->itemData(entry).toInt() <= 0)
            return;
        // Copied now, because the name box is cleared before the closing message uses it.
        const QString name = ui->cboTemplate->currentText();
        if (prompter().message(QStringLiteral("Are you sure you want to delete '%1'?").arg(name),
                               QStringLiteral("Delete Label Template?"), Prompter::Question, Prompter::YesNo)
            != Prompter::Yes)
            return;
        // Deletes the row the recordset stands on, not one looked up from the entry. It comes
        // before the list is changed, so a delete that throws leaves the entry in place.
        madoLabelsRS->deleteCurrent();
        ui->cboTemplate->removeItem(entry);
        // Switches to a new template, so that a following OK adds a row instead of writing to the
        // deleted one.
        cmdNew_Click();
        prompter().message(QStringLiteral("Template '%1' deleted.").arg(name), title, Prompter::Information);
    });
}

bool frmLabelSetup::Validate(QLineEdit* box)
{
    bool valid = false;
    reportErrors(QStringLiteral("frmLabelSetup.%1_Validate").arg(box->objectName()), [&] {
        // An empty box passes here, so the user can move through a half-filled form; cmdOK_Click
        // asks for the missing values. A call made while a message is being handled passes too.
        if (m_validating || box->text().isEmpty()) {
            valid = true;
            return;
        }
        const auto measure = std::find_if(m_measures.cbegin(), m_measures.cend(),
                                          [box](const auto& entry) { return entry.first == box; });
        // The box must be one of those in m_measures, as its position there is the index of its
        // rule.
        const MeasureRule& rule = measureRules[measure - m_measures.cbegin()];
        // The check the store makes, so that what passes here can be stored.
        QString reason;
        valid = basDatabase::FieldIsValid(madoLabelsRS->field(QLatin1String(measure->second)), box->text(), reason);
        QString message = QStringLiteral("Value") + reason;
        QString messageTitle = title;
        // A measure below nothing or beyond a sheet of paper lays out no labels.
        if (valid) {
            // The range is checked after the field check has accepted the text. Both ends are
            // allowed: a top margin of 17 passes, while 17.5 gives "Top Margin must be from 0 to
            // 17 inches."
            const double value = Convert::toDouble(box->text());
            valid = value >= 0 && value <= rule.most;
            message = QStringLiteral("%1 must be from 0 to %2%3.")
                          .arg(QLatin1String(rule.caption), QString::number(rule.most), QLatin1String(rule.unit));
            messageTitle = QStringLiteral("Data Entry Error");
        }
        if (valid)
            return;
        // Putting the focus back is itself a focus change. If the user went from Top Margin to
        // Side Margin, the return would check Side Margin and could raise a second message; the
        // flag stops that, and it is reset however the block is left.
        const QScopedValueRollback<bool> checking(m_validating, true);
        prompter().message(message, messageTitle, Prompter::Warning);
        box->setFocus();
        box->selectAll();
    });
    return valid;
}

void frmLabelSetup::cmdOK_Click()
{
    reportErrors(QStringLiteral("frmLabelSetup.cmdOK_Click"), [this] {
        // Going to OK skips the check on leaving a box, so the boxes are checked here, before the
        // search for empty ones.
        for (const auto& [box, column] : m_measures) {
            if (!Validate(box))
                return;
        }
        QWidget* empty = nullptr;
        QString message;
        if (ui->cboTemplate->currentText().isEmpty()) {
            empty = ui->cboTemplate;
            message = QStringLiteral("A template name is required.");
        }
        // Stops at the first empty box, and does not run when the name is missing, so the user
        // gets one message at a time.
        for (int index = 0; !empty && index < m_measures.size(); ++index) {
            if (m_measures[index].first->text().isEmpty()) {
                empty = m_measures[index].first;
                message = QLatin1String(measureRules[index].caption) + QStringLiteral(" is required.");
            }
        }
        if (empty) {
            prompter().message(message, title, Prompter::Warning);
            empty->setFocus();
            return;
        }
        if (!UpdateTemplate())
            return;
        mblnOKPressed = true;
        accept();
    });
}

void frmLabelSetup::cmdCancel_Click()
{
    mblnOKPressed = false;
    reject();
}

// Returns true after the commit alone. A refused value and a reported error both give false, which
// keeps the dialog open.
bool frmLabelSetup::UpdateTemplate()
{
    bool stored = false;
    reportErrors(QStringLiteral("frmLabelSetup.UpdateTemplate"), [&] {
        ::Recordset& rs = *madoLabelsRS;
        const bool isDefault = ui->chkSetAsDefault->isChecked();
        // Noted before the recordset moves, so the row can be found again after a failure. A new
        // template has no ID yet and leaves this invalid.
        const QVariant editedID = mblnNewTemplate ? QVariant() : rs.value(QStringLiteral("ID"));
        try {
            // The template and the flags of the others are stored together, so that no failure
            // on the way leaves two defaults.
            Connection::Transaction transaction(basDatabase::connection());
            if (mblnNewTemplate)
                rs.addNew();
            bool written = basDatabase::UpdateDataField(rs.field(QStringLiteral("Description")),
                                                        ui->cboTemplate->currentText());
            // After the first refusal the remaining boxes are not written, so one value is
            // reported rather than several.
            for (const auto& [box, column] : m_measures)
                written = written && basDatabase::UpdateDataField(rs.field(QLatin1String(column)), box->text());
            if (!written) {
                // basDatabase reported the refused value; the user's entries stay to be corrected.
                if (rs.editMode() != ::Recordset::EditMode::None)
                    rs.cancelUpdate();
                return;
            }
            rs.field(QStringLiteral("Default")).setValue(isDefault);
            rs.update();
            // Read after the update, when a new row has been stored too. The loop below needs it
            // to spare this row.
            const QVariant id = rs.value(QStringLiteral("ID"));
            // Without the tick the other rows keep their flags, so clearing it on the current
            // default leaves no default.
            if (isDefault) {
                for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                    if (rs.value(QStringLiteral("ID")) != id && StoredYesNo::read(rs.value(QStringLiteral("Default"))).value_or(false)) {
                        rs.field(QStringLiteral("Default")).setValue(false);
                        rs.update();
                    }
                }
                // Back on the stored row, which a second OK would rewrite.
                rs.moveFirst();
                rs.find(QStringLiteral("ID"), id);
            }
            transaction.commit();
        } catch (...) {
            // Rolled back: the file holds the templates as they were. The recordset is read
            // again to match it, on the template being edited, and the user's entries stay for
            // another try.
            if (rs.editMode() != ::Recordset::EditMode::None)
                rs.cancelUpdate();
            // The transaction is declared inside the try, so it has ended before this reads the
            // rows. An error in reading them is swallowed, so that the first one is what gets
            // rethrown and reported.
            ignoreErrors([&] {
                rs.requery();
                if (editedID.isValid())
                    rs.find(QStringLiteral("ID"), editedID);
            });
            throw;
        }
        // Left unchanged by a failure, so another try at a new template adds a row again.
        mblnNewTemplate = false;
        stored = true;
    });
    return stored;
}

// Adds one step, then rounds down: 0.52 becomes 57, then 55, shown as 0.55, and 0.50 also gives
// 0.55. There is no upper limit here; Validate applies it.
void frmLabelSetup::IncrementValue(QLineEdit* box)
{
    reportErrors(QStringLiteral("frmLabelSetup.IncrementValue"), [box] {
        // The grid value above the box's number.
        box->setText(gridText(floorToGrid(hundredthsIn(box->text()) + grid)));
    });
}

void frmLabelSetup::DecrementValue(QLineEdit* box)
{
    reportErrors(QStringLiteral("frmLabelSetup.DecrementValue"), [box] {
        // The grid value below the box's number, never below 0.
        const qint64 below = -floorToGrid(-hundredthsIn(box->text())) - grid;
        box->setText(gridText(std::max<qint64>(below, 0)));
    });
}
