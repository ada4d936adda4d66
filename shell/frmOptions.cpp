/*
 * Shows the single row of the Options table and of the Organization table in a fixed-size dialog,
 * and writes edits back through the recordsets they were read from, which stay open as long as the
 * dialog does. Controls find their fields through their dataField property. Edits only set one
 * pending flag per table and enable OK and Apply; both buttons then run ValidateData before
 * Update, which saves the tables whose flag is set. While mblnLoading is set, filling the controls
 * does not count as editing. The logo box differs from the others: it may show a shortened path,
 * while its tag holds the value that is saved.
 */
#include "frmOptions.h"

#include "ui_frmOptions.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/StoredYesNo.h"
#include "core/TovaroError.h"
#include "core/Twips.h"
#include "core/basCommonFunctions.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/records/basTovaroBinding.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Less than the box, so that the shortened path never touches its edge.
constexpr int logoMarginTwips = 100;
// Qt keeps this much free at each end of a text box's text, inside its frame.
constexpr int lineEditTextMarginPixels = 2;

// The width in which a text box shows its text: its own, less its frame and margins, so that a
// path shortened to it shows whole rather than scrolled.
int textAreaTwips(const QLineEdit* box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    // initFrom does not fill in lineWidth, and the style needs it to work out the contents
    // rectangle, so it is set by hand; a box without a frame counts as 0.
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QMargins text = box->textMargins();
    // The fixed margin is taken off once for each end: contents 200 pixels wide with no text
    // margins leave 200 - 2 * 2 = 196 pixels for the path.
    return Twips::fromPixels(contents.width() - text.left() - text.right() - 2 * lineEditTextMarginPixels);
}

Recordset& rowOf(const std::unique_ptr<Recordset>& rs)
{
    // The pointer is still null when opening the table failed, because that error is reported and
    // loading goes on. Raising an error here lets the calling method's reportErrors handle it
    // instead of dereferencing null.
    if (!rs)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet,
                          QStringLiteral("Object variable or With block variable not set"));
    return *rs;
}

Field& boundField(const std::unique_ptr<Recordset>& rs, const QWidget* control)
{
    // The field name comes from the control's dataField property, so a control added to one of the
    // lists must carry that property with a name from the matching table.
    return rowOf(rs).field(control->property("dataField").toString());
}

// The one row of a settings table, updatable; a new row is started when the table has none.
std::unique_ptr<Recordset> openSettingsRow(const ProgramSql& sql)
{
    auto rs = Recordset::open(basDatabase::connection(), sql, {}, Recordset::Lock::Optimistic);
    // Either way the caller gets a recordset with a row to read and write, so the populating and
    // updating code needs no separate case for an empty table.
    if (rs->recordCount() == 0)
        rs->addNew();
    return rs;
}

// Handles only the two kinds of text box. Anything that is not a QPlainTextEdit is cast to
// QLineEdit unchecked, so the state combo must not be passed; valueOf deals with it before calling
// this.
QString shownText(const QWidget* box)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    return static_cast<const QLineEdit*>(box)->text();
}

} // namespace

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmOptions>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Centres the dialog on its owner: an owner of 1000 x 800 at 0,0 has its centre at 499,399, a
    // dialog of 400 x 300 has its own at 199,149, so the dialog moves to 300,250.
    if (const QWidget* owner = prompter().parentWindow())
        move(owner->geometry().center() - rect().center());
    // Both lists must be filled before connectChanges and Form_Load, which loop over them to
    // connect the boxes and set their checks.
    m_clientTabs = {ui->chkTabsClientDetail_0, ui->chkTabsClientDetail_1, ui->chkTabsClientDetail_2,
                    ui->chkTabsClientDetail_3, ui->chkTabsClientDetail_4, ui->chkTabsClientDetail_5,
                    ui->chkTabsClientDetail_6, ui->chkTabsClientDetail_7, ui->chkTabsClientDetail_8,
                    ui->chkTabsClientDetail_9, ui->chkTabsClientDetail_10};
    m_volunteerTabs = {ui->chkTabsVolunteerDetail_0, ui->chkTabsVolunteerDetail_1};
    connectChanges();
    Form_Load();
}

frmOptions::~frmOptions()
{
    basDatabase::CloseRecordset(madoOrganizationRS);
    basDatabase::CloseRecordset(madoOptionsRS);
}

void frmOptions::connectChanges()
{
    // clicked fires only on user action, not on setChecked, whereas the textChanged signals
    // connected below also fire when code fills the boxes.
    for (QCheckBox* box : m_clientTabs + m_volunteerTabs)
        connect(box, &QCheckBox::clicked, this, [this] { chkTabs_Click(); });
    for (QLineEdit* box : {ui->txtData_0, ui->txtData_2, ui->txtData_4, ui->txtData_5, ui->txtData_6})
        connect(box, &QLineEdit::textChanged, this, [this] { organizationChanged(); });
    // A second connection for the logo box: besides marking the organization as changed, each text
    // change also rewrites the tag.
    connect(ui->txtData_6, &QLineEdit::textChanged, this, [this] { txtLogo_Change(); });
    connect(ui->txtData_1, &QPlainTextEdit::textChanged, this, [this] { organizationChanged(); });
    connect(ui->cboData_3, &QComboBox::currentIndexChanged, this, [this] { organizationChanged(); });
    // The casts give the list one element type, since it mixes QLineEdit and QPlainTextEdit.
    // eventFilter relies on being installed on these text boxes only.
    for (QWidget* box : {static_cast<QWidget*>(ui->txtData_0), static_cast<QWidget*>(ui->txtData_1),
                         static_cast<QWidget*>(ui->txtData_2), static_cast<QWidget*>(ui->txtData_4),
                         static_cast<QWidget*>(ui->txtData_5), static_cast<QWidget*>(ui->txtData_6)})
        box->installEventFilter(this);
    connect(ui->cmdBrowse, &QToolButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
    connect(ui->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
}

void frmOptions::Form_Load()
{
    reportErrors(QStringLiteral("frmOptions.Form_Load"), [this] {
        // Signals are already connected, so without this flag filling the boxes would mark the
        // organization as changed and enable the buttons.
        mblnLoading = true;
        mblnOptionsChanged = false;
        mblnOrganizationChanged = false;
        ui->cmdOK->setEnabled(false);
        ui->cmdApply->setEnabled(false);
        // The order matters: a control's position is the number in its label's name, which caption
        // uses to find the label, and validation and saving follow the same order.
        mcolControls = {ui->txtData_0, ui->txtData_1, ui->txtData_2, ui->cboData_3,
                        ui->txtData_4, ui->txtData_5, ui->txtData_6};
        // The states must be in the list before PopulateOrganizationControls looks up the index of
        // the stored one.
        basTovaro::PopulateDataCombo(ui->cboData_3, QStringLiteral("States"),
                                     QStringLiteral("StateID"), QStringLiteral("StateCode"));
        OpenOptionsTable();
        PopulateOptionsControls();
        OpenOrganizationTable();
        PopulateOrganizationControls();
        mblnLoading = false;
        ui->SSTab->setCurrentIndex(0);
    });
}

void frmOptions::OpenOptionsTable()
{
    reportErrors(QStringLiteral("frmOptions.OpenOptionsTable"),
                 [this] { madoOptionsRS = openSettingsRow("SELECT * FROM Options"); });
}

void frmOptions::OpenOrganizationTable()
{
    reportErrors(QStringLiteral("frmOptions.OpenOrganizationTable"), [this] {
        madoOrganizationRS = openSettingsRow("SELECT * FROM Organization");
    });
}

void frmOptions::PopulateOptionsControls()
{
    reportErrors(QStringLiteral("frmOptions.PopulateOptionsControls"), [this] {
        // A stored value that yields no yes or no, as in a newly started row, shows as unchecked.
        for (QCheckBox* box : m_clientTabs + m_volunteerTabs)
            box->setChecked(StoredYesNo::read(boundField(madoOptionsRS, box).value()).value_or(false));
    });
}

void frmOptions::PopulateOrganizationControls()
{
    reportErrors(QStringLiteral("frmOptions.PopulateOrganizationControls"), [this] {
        for (QWidget* control : std::as_const(mcolControls)) {
            const Field& field = boundField(madoOrganizationRS, control);
            const QString value = basTovaro::GetFieldValue(field);
            if (control == ui->txtData_6)
                showLogo(value, textAreaTwips(ui->txtData_6) - logoMarginTwips);
            else if (control == ui->cboData_3)
                ui->cboData_3->setCurrentIndex(basTovaro::GetComboItemIndex(ui->cboData_3, field, value));
            else if (control == ui->txtData_1)
                ui->txtData_1->setPlainText(value);
            else
                static_cast<QLineEdit*>(control)->setText(value);
        }
    });
}

// The box shows the path shortened to the width, from its first character; its tag keeps the
// whole path.
void frmOptions::showLogo(const QString& path, int widthTwips)
{
    // Outside loading, setText runs txtLogo_Change, which puts the shortened text in the tag. The
    // tag must therefore be set after the text; the other way round, the shortened path would be
    // saved.
    ui->txtData_6->setText(
        basCommonFunctions::CompactPath(path, widthTwips, ui->txtData_6->fontMetrics()));
    // Setting the text leaves the cursor at its end, which could scroll the start of the path out
    // of view.
    ui->txtData_6->setCursorPosition(0);
    ui->txtData_6->setProperty("tag", path);
}

void frmOptions::enableButtons()
{
    ui->cmdOK->setEnabled(true);
    ui->cmdApply->setEnabled(true);
}

void frmOptions::chkTabs_Click()
{
    if (mblnLoading)
        return;
    mblnOptionsChanged = true;
    enableButtons();
}

void frmOptions::organizationChanged()
{
    if (mblnLoading)
        return;
    mblnOrganizationChanged = true;
    enableButtons();
}

// A path typed by hand is used exactly as typed.
void frmOptions::txtLogo_Change()
{
    // During loading the tag is left to showLogo. After that, typing replaces the whole path with
    // what the box shows, even if that was a shortened path before the edit.
    if (!mblnLoading)
        ui->txtData_6->setProperty("tag", ui->txtData_6->text());
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Queued so that it runs after the event that moved the focus; a mouse click would
        // otherwise place the cursor afterwards and clear the selection.
        QMetaObject::invokeMethod(box, [box] {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
                plain->selectAll();
            else
                static_cast<QLineEdit*>(box)->selectAll();
        }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        // By the time FocusOut arrives, QApplication::focusWidget already names the widget gaining
        // the focus, which is how a move to Cancel is recognised.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another window or a popup, or to cancel, is not leaving the box.
        const bool leaves = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && QApplication::focusWidget() != ui->cmdCancel;
        // The focus change is still under way here, so taking the focus back waits until it has
        // finished.
        if (leaves && !txtData_Validate(box))
            QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
    }
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

// The shown text is what is checked here, also for the logo box.
bool frmOptions::txtData_Validate(QWidget* box)
{
    bool valid = true;
    reportErrors(QStringLiteral("frmOptions.txtData_Validate"), [&] {
        const QString text = shownText(box);
        // An empty box passes unchecked, as it does in ValidateData, so the user can clear a field
        // and move on.
        if (!text.isEmpty())
            valid = showIfInvalid(box, text);
    });
    return valid;
}

QString frmOptions::caption(const QWidget* control) const
{
    // The third control in mcolControls has index 2 and so takes its caption from lblLabels_2. A
    // control not in the list gives -1, which matches no label, and the caption is empty.
    const auto index = mcolControls.indexOf(const_cast<QWidget*>(control));
    const auto* label = findChild<QLabel*>(QStringLiteral("lblLabels_%1").arg(index));
    return label ? label->text() : QString();
}

// Checks the text against the control's field; a failure is shown with the label's caption.
bool frmOptions::showIfInvalid(QWidget* control, const QString& text)
{
    QString message;
    if (basDatabase::FieldIsValid(boundField(madoOrganizationRS, control), text, message))
        return true;
    // The caption goes directly in front of the message that FieldIsValid filled in, so the two
    // read as one text.
    prompter().message(caption(control) + message, QStringLiteral("Data Entry Error"),
                       Prompter::Warning);
    return false;
}

void frmOptions::cmdBrowse_Click()
{
    reportErrors(QStringLiteral("frmOptions.cmdBrowse_Click"), [this] {
        const QString path = prompter().openFileName(
            QStringLiteral("Select Organization Logo"),
            QStringLiteral("All Images (*.bmp *.gif *.jpg *.jpeg *.png *.ico)|*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico|"
                           "Bitmaps (*.bmp)|*.bmp|GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg;*.jpeg|"
                           "PNG Images (*.png)|*.png|Metafiles (*.wmf)|*.wmf|Icons (*.ico)|*.ico"));
        // An empty path means no file was chosen; the box, its tag and the buttons stay as they
        // were.
        if (path.isEmpty())
            return;
        showLogo(path, textAreaTwips(ui->txtData_6));
        enableButtons();
    });
}

bool frmOptions::ValidateData()
{
    // Unchanged organization data is not checked again, so changing only the tab check boxes
    // cannot be held up by it.
    if (!mblnOrganizationChanged)
        return true;
    bool valid = true;
    reportErrors(QStringLiteral("frmOptions.ValidateData"), [&] {
        for (QWidget* control : std::as_const(mcolControls)) {
            // The combo's value is picked from its list, so only the text controls are checked.
            if (control == ui->cboData_3)
                continue;
            // For the logo this is the whole path from the tag, while leaving the box checks the
            // shown text. A long path can therefore pass there and still fail here.
            const QString value = valueOf(control);
            if (value.isEmpty() || showIfInvalid(control, value))
                continue;
            // The page comes first, since a control on a hidden tab page cannot take the focus
            // until the page is shown. The loop stops at the first failure, so the user sees one
            // message at a time.
            ui->SSTab->setCurrentWidget(ui->tabOrganization);
            control->setFocus();
            valid = false;
            return;
        }
    });
    return valid;
}

// The value to be saved, as opposed to the one shown: the logo's tag, the combo's text, or an
// empty string when no state is selected.
QString frmOptions::valueOf(const QWidget* control) const
{
    if (control == ui->txtData_6)
        return control->property("tag").toString();
    if (control == ui->cboData_3)
        return ui->cboData_3->currentIndex() >= 0 ? ui->cboData_3->currentText() : QString();
    return shownText(control);
}

// Writes what changed and saves each changed row. A failure keeps the changes pending, so
// that the user can correct and save again.
bool frmOptions::Update()
{
    // Stays false unless the end of the lambda is reached, so both an early return and a reported
    // error count as not saved, and OK keeps the dialog open.
    bool saved = false;
    reportErrors(QStringLiteral("frmOptions.Update"), [this, &saved] {
        if (mblnOrganizationChanged) {
            if (!UpdateOrganizationFields())
                return;
            Recordset& organization = rowOf(madoOrganizationRS);
            // When every organization control is empty, the row is removed rather than stored
            // blank.
            if (OrganizationDataPresent()) {
                organization.update();
            } else {
                organization.deleteCurrent();
                // Values entered later in this dialog make a new row.
                organization.addNew();
            }
            // Cleared once the row is saved and before the options are tried. If the options then
            // fail, the next attempt writes only them.
            mblnOrganizationChanged = false;
            m_saved = true;
        }
        if (mblnOptionsChanged) {
            // Both groups of check boxes belong to the same Options row, so their fields are all
            // written first and a single update saves them. If the client group fails, the
            // volunteer group is not tried.
            if (!UpdateClientDetailsTabFields() || !UpdateVolunteerDetailsTabFields())
                return;
            rowOf(madoOptionsRS).update();
            mblnOptionsChanged = false;
            m_saved = true;
        }
        saved = true;
    });
    return saved;
}

bool frmOptions::UpdateOrganizationFields()
{
    bool written = false;
    reportErrors(QStringLiteral("frmOptions.UpdateOrganizationFields"), [this, &written] {
        for (const QWidget* control : std::as_const(mcolControls)) {
            Field& field = boundField(madoOrganizationRS, control);
            const QString value = valueOf(control);
            // Only fields whose value differs are written. The first one that cannot be written
            // ends the loop with written still false, and Update then stops before saving the row.
            if (value != basTovaro::GetFieldValue(field) && !basDatabase::UpdateDataField(field, value))
                return;
        }
        written = true;
    });
    return written;
}

bool frmOptions::UpdateClientDetailsTabFields()
{
    return updateTabFields(QStringLiteral("frmOptions.UpdateClientDetailsTabFields"), m_clientTabs);
}

bool frmOptions::UpdateVolunteerDetailsTabFields()
{
    return updateTabFields(QStringLiteral("frmOptions.UpdateVolunteerDetailsTabFields"), m_volunteerTabs);
}

// A field that is empty differs from both "True" and "False", so a new row gets every flag.
bool frmOptions::updateTabFields(const QString& procName, const QList<QCheckBox*>& boxes)
{
    bool written = false;
    reportErrors(procName, [&] {
        for (const QCheckBox* box : boxes) {
            Field& field = boundField(madoOptionsRS, box);
            // The flag is compared as text: a checked box gives "True", which differs from a
            // stored "False" and is written, while a stored "True" is left alone.
            const QString value = box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
            if (value != basTovaro::GetFieldValue(field) && !basDatabase::UpdateDataField(field, value))
                return;
        }
        written = true;
    });
    return written;
}

bool frmOptions::OrganizationDataPresent()
{
    bool present = false;
    reportErrors(QStringLiteral("frmOptions.OrganizationDataPresent"), [this, &present] {
        // One value is enough: a selected state or a logo path alone keeps the row.
        for (const QWidget* control : std::as_const(mcolControls))
            present = present || !valueOf(control).isEmpty();
    });
    return present;
}

void frmOptions::cmdApply_Click()
{
    reportErrors(QStringLiteral("frmOptions.cmdApply_Click"), [this] {
        // Update runs only if validation passes. Apply is disabled after a successful save until
        // the next edit calls enableButtons; OK stays enabled, and with nothing pending it simply
        // closes the dialog.
        if (ValidateData() && Update())
            ui->cmdApply->setEnabled(false);
    });
}

void frmOptions::cmdOk_Click()
{
    reportErrors(QStringLiteral("frmOptions.cmdOk_Click"), [this] {
        if (!ValidateData() || !Update())
            return;
        // Set before accept, so that it already holds when the dialog closes and its caller goes
        // on.
        mblnOKClicked = true;
        accept();
    });
}

// Overrides QDialog's slot, so Escape and the window's close button come here as well as Cancel.
// Changes already saved with Apply are not undone, and m_saved keeps its value.
void frmOptions::reject()
{
    mblnOKClicked = false;
    QDialog::reject();
}
