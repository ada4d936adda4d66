// The record window: loading, display, change tracking, keys, documents, activation, unloading.
#include "ui/records/RecordWindow.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/basCommonFunctions.h"
#include "core/basRegistry.h"
#include "core/basTovaroFormat.h"
#include "db/Keyset.h"
#include "db/Recordset.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FocusReasons.h"
#include "ui/records/BoundControls.h"
#include "ui/records/RecordNavigationBar.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/LayoutTabOrder.h"
#include "ui/windows/MainWindowServices.h"
#include "ui/windows/StandardIcons.h"
#include "ui/windows/basFormControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>

namespace {

// The data field that marks a window's document box; in a window without one, Control gives null
// and the document steps are passed over.
const QString DocumentName = QStringLiteral("DocumentName");

// Controls of other kinds, and null, are left alone, so callers need not test the type first.
void selectAll(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

} // namespace

RecordWindow::RecordWindow(Setup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    // PlaceWindow looks up the default position by this name.
    setObjectName(m_setup.name);
}

RecordWindow::~RecordWindow() = default;

// Changes the setup only. Records already open still belong to the former table, so open a new
// keyset before anything reads the key field again.
void RecordWindow::ChangeTable(const QString& table, const QString& keyField, const QString& focusField)
{
    m_setup.table = table;
    m_setup.keyField = keyField;
    m_setup.focusField = focusField;
}

void RecordWindow::RetrievalError()
{
    prompter().message(QStringLiteral("Error retrieving record."), QStringLiteral("Application Error"),
                       Prompter::Warning);
}

// A window named "Clients" gives "Clients.Form_Load" for the error report.
QString RecordWindow::Procedure(const char* procedure) const
{
    return m_setup.name + QLatin1Char('.') + QLatin1String(procedure);
}

void RecordWindow::setVisible(bool visible)
{
    // The first showing loads the window, later ones find m_loaded set, and a closed window is not
    // loaded again. When the load says no, the window never becomes visible.
    if (visible && !m_loaded && !m_unloaded && !Form_Load())
        return;
    QWidget::setVisible(visible);
}

// Everything up to the first display, which waits until the window is on the screen.
bool RecordWindow::Form_Load()
{
    // Set before the work starts, so that a setVisible call arriving during the load does not
    // begin a second one.
    m_loaded = true;
    // Only a false from OpenRecords closes the window; an error in one of the steps leaves this
    // true, and the window is shown after the report.
    bool opened = true;
    WhileLoading([&] {
        m_dataChanged = false;
        m_documentPath.clear();
        reportErrors(Procedure("Form_Load"), [&] {
            // Comes first because the later steps walk m_controls or look a control up by its
            // field.
            m_controls = BoundControls::collect(this);
            for (QWidget* control : std::as_const(m_controls)) {
                const QString field = BoundControls::dataField(control);
                // When several controls share a field, Control finds the first one collected; the
                // others are still filled and tracked through m_controls.
                if (!m_controlsByField.contains(field))
                    m_controlsByField.insert(field, control);
            }
            LayoutTabOrder::Apply(this);
            ConnectControls();
            PlaceWindow();
            MarkRequiredFields();
            PrepareControls();
            opened = OpenRecords();
        });
    });
    if (opened)
        return true;
    // Closed without ever having been shown or counted.
    m_unloaded = true;
    // The close waits for the event loop, after the setVisible call that led here has returned. As
    // m_unloaded is already set, closeEvent then saves no position and takes nothing off the
    // count.
    QTimer::singleShot(0, ChildWindows::Frame(this), &QWidget::close);
    return false;
}

void RecordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_counted || m_unloaded)
        return;
    // Show events come again whenever the window is hidden and shown. The flag makes the first
    // display and the counting happen once, and tells closeEvent whether there is a count to take
    // back.
    m_counted = true;
    reportErrors(Procedure("Form_Load"), [this] {
        RecordChanged();
        FillDisplay();
    });
    // The alerts wait until Qt has finished showing the window: the alert window shown from here
    // would paint this one half shown, and Qt would paint it whole again after.
    QMetaObject::invokeMethod(
        this,
        [this, key = m_recordKey] {
            // If the window has moved from key "7" to "8" before this runs, the alerts of "8" were
            // shown by its own DisplayRecord, and this call is dropped.
            if (!m_unloaded && m_recordKey == key)
                DisplayAlerts();
        },
        Qt::QueuedConnection);
    DataWindowRules::Loaded();
}

void RecordWindow::PlaceWindow()
{
    basFormControl::RestoreFormPosition(this, basRegistry::SettingsKey(),
                                        basFormControl::DefaultFormPosition(objectName()));
}

void RecordWindow::ConnectControls()
{
    // Not just the data controls: the paging keys and Escape must work whichever child has the
    // focus.
    for (QWidget* widget : findChildren<QWidget*>())
        widget->installEventFilter(this);
    // findChildren does not include the window itself.
    installEventFilter(this);

    for (QWidget* control : std::as_const(m_controls)) {
        const auto changed = [this, control] { ControlChanged(control); };
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // An editable list reports typed and picked text alike through editTextChanged; a
            // fixed list has no edit text, so its index is watched.
            if (combo->isEditable())
                connect(combo, &QComboBox::editTextChanged, this, changed);
            else
                connect(combo, &QComboBox::currentIndexChanged, this, changed);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            connect(check, &QCheckBox::toggled, this, changed);
        } else if (auto* picker = qobject_cast<DateBox*>(control)) {
            // Typing marks the record changed, so that a save stores the date shown.
            connect(picker, &DateBox::textEdited, this, changed);
            connect(picker, &DateBox::dateChanged, this, changed);
            picker->setAllowEmpty(true);
            picker->setCaption(BoundControls::caption(this, control));
        } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            connect(line, &QLineEdit::textChanged, this, changed);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            connect(plain, &QPlainTextEdit::textChanged, this, changed);
        }
    }
    if (QWidget* document = Control(DocumentName)) {
        // A document is attached with the get button only; its name can be erased, not typed.
        document->setContextMenuPolicy(Qt::NoContextMenu);
        // Dropped text and the menu's Paste do not arrive as key presses, so the key check in
        // eventFilter would not see them.
        document->setAcceptDrops(false);
    }
    if (RecordNavigationBar* bar = NavigationBar()) {
        connect(bar, &RecordNavigationBar::firstClicked, this, [this] { cmdFirst_Click(); });
        connect(bar, &RecordNavigationBar::previousClicked, this, [this] { cmdPrevious_Click(); });
        connect(bar, &RecordNavigationBar::nextClicked, this, [this] { cmdNext_Click(); });
        connect(bar, &RecordNavigationBar::lastClicked, this, [this] { cmdLast_Click(); });
        connect(bar, &RecordNavigationBar::addClicked, this, [this] { AddClicked(); });
    }
    if (auto* get = findChild<QAbstractButton*>(QStringLiteral("cmdGetDocument"))) {
        get->setIcon(StandardIcons::get(QStyle::SP_DirOpenIcon));
        connect(get, &QAbstractButton::clicked, this, [this] { cmdGetDocument_Click(); });
    }
    if (auto* view = findChild<QAbstractButton*>(QStringLiteral("cmdViewDocument"))) {
        view->setIcon(StandardIcons::get(QStyle::SP_FileDialogContentsView));
        connect(view, &QAbstractButton::clicked, this, [this] { cmdViewDocument_Click(); });
    }
}

RecordNavigationBar* RecordWindow::NavigationBar() const
{
    return findChild<RecordNavigationBar*>(QStringLiteral("picStatBox"));
}

// Gives null for a field that has no control in this window, so the result must be tested before
// use.
QWidget* RecordWindow::Control(const QString& dataField) const
{
    return m_controlsByField.value(dataField);
}

void RecordWindow::MarkRequiredFields()
{
    // The underline is only a hint, so a failure here does not stop the load.
    ignoreErrors([this] {
        for (const QWidget* control : std::as_const(m_controls)) {
            // The label is sought only for a required field: each search walks the whole window.
            if (!BoundControls::isRequired(control))
                continue;
            QLabel* label = BoundControls::labelOf(this, control);
            if (!label)
                continue;
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
        }
    });
}

void RecordWindow::OpenKeyset(const ProgramSql& where, const QVariantList& params, const QStringList& order)
{
    TakeKeyset(Keyset::open(basDatabase::connection(), m_setup.table, m_setup.keyField, {where, params, order}));
}

void RecordWindow::OpenOutsideKeyset(const OutsideSql& sql)
{
    TakeKeyset(Keyset::openOutside(basDatabase::connection(), m_setup.table, m_setup.keyField, sql));
}

// Reached only once the new query has opened; if that throws, the window keeps its former records.
// Otherwise the old keyset is destroyed here with any pending edit, so nothing taken from
// CurrentRecord may be kept across this call.
void RecordWindow::TakeKeyset(std::unique_ptr<Keyset> records)
{
    records->setMoveCompleteHandler([this] { OnMoveComplete(); });
    m_records = std::move(records);
    m_dataChanged = false;
}

Recordset& RecordWindow::CurrentRecord() const
{
    // Throws rather than returning a reference to nothing; code that may run without records, such
    // as FillDisplay and ValidateControl, tests m_records first.
    if (!m_records)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("The window's records are not open."));
    return m_records->current();
}

// Built from the boxes, so unsaved typing counts, and a missing box reads as empty. "Smith", "Ann"
// and "B" give "Smith, Ann B"; without a last name it is "Ann B", and without a first name just
// "Smith", the initial left out.
QString RecordWindow::PersonName() const
{
    const auto text = [this](const char* field) {
        const auto* box = qobject_cast<const QLineEdit*>(Control(QLatin1String(field)));
        return box ? box->text() : QString();
    };
    QString name = text("LastName");
    if (!text("FirstName").isEmpty()) {
        if (!name.isEmpty())
            name += QStringLiteral(", ");
        name += text("FirstName") + QLatin1Char(' ') + text("MiddleInitial");
    }
    return name;
}

// ---- Display ----

void RecordWindow::OnMoveComplete()
{
    // During a load the code that moves the records sets the key and display itself; before the
    // first or after the last record there is no key to read.
    if (m_loading || !m_records || m_records->bof() || m_records->eof())
        return;
    reportErrors(Procedure("madoPrimaryRS_MoveComplete"), [this] {
        m_dataChanged = false;
        // The key must be set before the display, since the alerts are looked up by it.
        m_recordKey = basTovaro::NullToString(CurrentRecord().field(m_setup.keyField).value());
        WhileLoading([this] {
            DisplayRecord();
            RecordChanged();
        });
    });
}

void RecordWindow::DisplayRecord()
{
    FillDisplay();
    DisplayAlerts();
}

void RecordWindow::FillDisplay()
{
    // Filling the controls fires their change signals; ControlChanged ignores them during a load,
    // so the record is not marked changed by its own display.
    WhileLoading([this] {
        basFormControl::LockWindow(this);
        reportErrors(Procedure(m_setup.displayProcedure.toLatin1().constData()), [this] {
            DisplayRecordPosition();
            // With no records the controls are not filled from the database, but the steps below
            // still run.
            if (m_records && m_records->recordCount() > 0)
                basTovaro::PopulateDataControls(m_controls, CurrentRecord());
            ShowRecordExtras();
            SetViewDocumentButton();
            // A file picked for the record shown before must not be stored with this one.
            m_documentPath.clear();
            FocusFirstControl();
        });
        // Stands outside reportErrors so that the window is unlocked even when a step of the
        // display fails.
        basFormControl::UnlockWindow();
    });
}

void RecordWindow::DisplayAlerts()
{
    // A new record has no alerts: those of the record shown before go.
    if (!m_setup.alertTable.isEmpty())
        basTovaro::DisplayAlerts(m_setup.alertTable, m_recordKey, this);
}

void RecordWindow::DisplayRecordPosition()
{
    RecordNavigationBar* bar = NavigationBar();
    if (!bar)
        return;
    reportErrors(Procedure("DisplayRecordPosition"), [&] {
        const bool onRecord = m_records && !m_records->bof() && !m_records->eof();
        const int position = onRecord ? m_records->absolutePosition() : 0;
        const int count = onRecord ? m_records->recordCount() : 0;
        const QString line = StatusLine(position, count);
        // A null text from StatusLine leaves the whole bar alone, arrows included; an empty but
        // not null one would clear the status.
        if (line.isNull())
            return;
        bar->setStatus(line);
        // On record 1 of 40 only the forward pair is enabled, on 40 of 40 only the backward pair,
        // and with no current record neither.
        bar->enableBackward(onRecord && position != 1);
        bar->enableForward(onRecord && position != count);
    });
}

// Goes by the text in the box, so FillDisplay calls it after the controls have been filled.
void RecordWindow::SetViewDocumentButton()
{
    ignoreErrors([this] {
        auto* view = findChild<QWidget*>(QStringLiteral("cmdViewDocument"));
        const auto* box = qobject_cast<const QLineEdit*>(Control(DocumentName));
        if (view && box)
            view->setEnabled(!box->text().isEmpty());
    });
}

void RecordWindow::FocusFirstControl()
{
    ignoreErrors([this] {
        // The focus would bring a window behind forward, and the keys typed for the window in
        // use into this one's record (see tst_datawindows::aWindowBehindTakesNoKeys).
        if (ChildWindows::Behind(this))
            return;
        // Cleared before the focus moves, so that the FocusIn step in eventFilter selects the
        // control's text.
        m_keptAtEnd = nullptr;
        if (QWidget* control = Control(m_setup.focusField))
            control->setFocus();
    });
}

void RecordWindow::FocusFirstControlAtItsEnd()
{
    ignoreErrors([this] {
        auto* line = qobject_cast<QLineEdit*>(Control(m_setup.focusField));
        if (!line || ChildWindows::Behind(this))
            return;
        // Set before setFocus, because the FocusIn event it causes is compared with this pointer
        // in eventFilter, which then leaves the text unselected.
        m_keptAtEnd = line;
        line->setFocus(Qt::OtherFocusReason);
        line->end(false);
    });
}

// ---- Change tracking and the controls' own steps ----

void RecordWindow::ControlChanged(QWidget* control)
{
    if (m_loading)
        return;
    BoundControls::takeTyping(control);
    m_dataChanged = true;
    mainWindow().EnableToolbarButton(QStringLiteral("Save"), true);
    // Only a list can be a zip field. The city set by PopulateCityState comes back through this
    // method and stops here.
    if (!qobject_cast<QComboBox*>(control))
        return;
    const QString field = BoundControls::dataField(control);
    for (const ZipFill& zip : std::as_const(m_setup.zipFills))
        if (zip.zip == field)
            PopulateCityState(zip);
}

void RecordWindow::PopulateCityState(const ZipFill& zip)
{
    reportErrors(Procedure("PopulateCityState"), [&] {
        const auto* zipList = qobject_cast<const QComboBox*>(Control(zip.zip));
        if (!zipList)
            return;
        QString city;
        QString state;
        // A zip code that is unknown or only half typed leaves the city and state as they are.
        if (!basDatabase::GetCityState(zipList->currentText(), city, state))
            return;
        // An empty city in the answer does not erase what the user has typed; the state below is
        // treated alike.
        if (auto* cityBox = qobject_cast<QLineEdit*>(Control(zip.city)); cityBox && !city.isEmpty())
            cityBox->setText(city);
        if (auto* stateList = qobject_cast<QComboBox*>(Control(zip.state)); stateList && !state.isEmpty())
            stateList->setCurrentIndex(
                basTovaro::GetComboItemIndex(stateList, CurrentRecord().field(zip.state), state));
    });
}

bool RecordWindow::ValidateControl(QWidget* control)
{
    // Stays true when the check itself fails with an error, so that the user is not held in the
    // control by it.
    bool valid = true;
    // The part before the first underscore names the procedure: a control "txtPhone_2" reports as
    // "txtPhone_Validate".
    const QString procedure = control->objectName().section(QLatin1Char('_'), 0, 0) + QStringLiteral("_Validate");
    reportErrors(Procedure(procedure.toLatin1().constData()), [&] {
        // A date box checks what it is given itself.
        if (!BoundControls::takesTyping(control) || qobject_cast<DateBox*>(control)
            || BoundControls::standsForStoredValue(control)
            || !m_records || m_records->recordCount() == 0)
            return;
        const Field& field = CurrentRecord().field(BoundControls::dataField(control));
        // An empty value passes the test below, so leaving a required field blank is not refused
        // at this point.
        const QString value = BoundControls::value(control, field);
        QString message;
        // What the box shows as stored is not the user's entry: a value of an older version
        // that the column's rules now refuse is left as it is.
        if (value.isEmpty() || BoundControls::isStoredValue(field, value)
            || basDatabase::FieldIsValid(field, value, message))
            return;
        valid = false;
        // The warning takes the focus away, and that FocusOut would start the check again. The
        // flag lasts to the end of this block, so the control losing the focus to setFocus is not
        // checked either, and it is restored even on an error.
        const QScopedValueRollback validating(m_validating, true);
        prompter().message(BoundControls::caption(this, control) + message, QStringLiteral("Data Entry Error"),
                           Prompter::Warning);
        control->setFocus();
    });
    return valid;
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window takes its keys before the control: a list would otherwise also take Page
        // Down as a change of the record just moved to.
        const bool homeOrEnd = key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
        // Home and End are taken only in windows set up for it; elsewhere they keep moving the
        // cursor within the text.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown
            || (homeOrEnd && m_setup.homeAndEndMove)) {
            KeyDown(key->key(), key->modifiers());
            return true;
        }
        const bool erasing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        const bool leaving = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                             && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Arrow keys have no text and pass, while a letter is swallowed. Backspace and Tab do
        // carry text, hence the two exceptions.
        if (widget == Control(DocumentName) && !key->text().isEmpty() && !erasing && !leaving)
            return true;
        break;
    }
    case QEvent::FocusIn: {
        if (!m_controls.contains(widget))
            break;
        // The keyboard comes back to the control kept at its end when the window is brought
        // forward, or as the area gives its window the keyboard again on a click.
        if (widget == m_keptAtEnd && !FocusReasons::movedByUser(static_cast<QFocusEvent*>(event)->reason()))
            break;
        // From here on the focus counts as a fresh arrival, so the control's text is selected as
        // usual.
        m_keptAtEnd = nullptr;
        // Once the focus has settled: a tab click or Go To that follows keeps the control whole.
        QTimer::singleShot(0, widget, [this, widget] {
            // Compared when the timer fires, not when it was set, so a FocusFirstControlAtItsEnd
            // call in between still counts.
            if (widget != m_keptAtEnd)
                selectAll(widget);
        });
        break;
    }
    case QEvent::MouseButtonRelease:
        // A click would otherwise leave the cursor inside the name; selected whole, it is erased
        // by one key.
        if (widget == Control(DocumentName))
            selectAll(widget);
        break;
    case QEvent::FocusOut:
        // The result is not needed, since a refused control takes the focus back itself. Filling
        // the display and an open validation warning also move the focus, and neither is a user
        // leaving an entry.
        if (m_controls.contains(widget) && !m_loading && !m_validating
            && FocusReasons::leavesForAnotherControl(static_cast<QFocusEvent*>(event)->reason()))
            ValidateControl(widget);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RecordWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    reportErrors(Procedure("Form_KeyDown"), [&] {
        // Ctrl+Page Up goes to the first record; with Shift or Alt held as well it counts as plain
        // Page Up and goes to the previous one.
        const bool ctrlAlone = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
                               == Qt::ControlModifier;
        switch (key) {
        case Qt::Key_Escape:
            ChildWindows::Frame(this)->close();
            break;
        case Qt::Key_PageUp:
            ctrlAlone ? cmdFirst_Click() : cmdPrevious_Click();
            break;
        case Qt::Key_PageDown:
            ctrlAlone ? cmdLast_Click() : cmdNext_Click();
            break;
        case Qt::Key_Home:
            cmdFirst_Click();
            break;
        case Qt::Key_End:
            cmdLast_Click();
            break;
        default:
            break;
        }
    });
}

// ---- Documents ----

void RecordWindow::cmdGetDocument_Click()
{
    ignoreErrors([this] {
        const QString path = prompter().openFileName(QStringLiteral("Select File"), QStringLiteral("All Files (*.*)|*.*"));
        auto* box = qobject_cast<QLineEdit*>(Control(DocumentName));
        if (path.isEmpty() || !box)
            return;
        // The box shows only the file's name, so the full path is kept here until the display is
        // next filled.
        m_documentPath = path;
        box->setText(basCommonFunctions::GetFileName(path));
        // Also a file of the name already shown is stored at the next save.
        ControlChanged(box);
    });
}

void RecordWindow::cmdViewDocument_Click()
{
    ignoreErrors([this] {
        const auto* box = qobject_cast<const QLineEdit*>(Control(DocumentName));
        // Without a key there is no stored record to read a document from.
        if (!box || m_recordKey.isEmpty())
            return;
        QString path = box->text();
        // Reads the document stored with the record; a file picked but not yet saved is known only
        // to m_documentPath, which is not used here.
        if (basDatabase::GetBinaryFile(m_setup.table, m_setup.keyField, m_recordKey, QStringLiteral("DocumentContents"), path))
            basCommonFunctions::ShellOpen(path);
    });
}

// ---- Activation and unloading ----

bool RecordWindow::DeleteAllowed() const
{
    // A record still being added is not on file yet, so there is nothing to delete.
    return m_records && !m_records->adding() && m_records->recordCount() > 0;
}

void RecordWindow::Form_Activate()
{
    // Activation can arrive before the load or after the close, when there are no records to
    // refresh.
    if (!m_loaded || m_unloaded)
        return;
    reportErrors(Procedure("Form_Activate"), [this] {
        if (m_records) {
            m_records->refresh();
            // Follows the refresh because it reads the position and count from the records.
            DisplayRecordPosition();
        }
        DataWindowRules::Activated(this, m_setup.kind, m_dataChanged, DeleteAllowed());
        Activated();
    });
}

bool RecordWindow::QueryUnload()
{
    if (!m_loaded || m_unloaded || !m_dataChanged)
        return true;
    // Starts as false, so an error while saving keeps the window open with its edits.
    bool mayClose = false;
    reportErrors(Procedure("Form_QueryUnload"), [&] { mayClose = QueryUpdate(); });
    return mayClose;
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    // Accepted without a question: the save prompt belongs to QueryUnload, which has to be asked
    // before the close.
    event->accept();
    // The exchange sets the flag and returns its former value, so a second close event ends here.
    // A window never loaded leaves the flag unset and can still load later.
    if (!m_loaded || std::exchange(m_unloaded, true))
        return;
    // A position that cannot be saved must not stop the rest of the unloading.
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    // A pending edit or new record goes with the records.
    m_records.reset();
    // Only a window that showEvent counted is taken off the count, which keeps Loaded and Unloaded
    // in pairs.
    if (m_counted)
        ignoreErrors([this] { DataWindowRules::Unloaded(m_setup.kind); });
}
