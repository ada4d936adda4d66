/*
 * Finds the data controls of a window and turns what each holds into the text its column stores.
 * collect gives them in index order, value reads one of them, and isStoredValue tells whether that
 * text differs from the column at all. Two marks kept as dynamic properties on the control itself,
 * set by showCut and markMaskedValue, say that the box does not show its stored value in full.
 * value does not look at them, so standsForStoredValue has to be asked first.
 */
#include "ui/records/BoundControls.h"

#include "core/DateText.h"
#include "core/Money.h"
#include "core/ShownText.h"
#include "core/StoredYesNo.h"
#include "core/basTovaroFormat.h"
#include "db/Field.h"
#include "ui/controls/DateBox.h"
#include "ui/records/basTovaroBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace BoundControls {

namespace {

bool isWholeNumber(const Field& field)
{
    return field.type() == int(AdoType::Integer) || field.type() == int(AdoType::SmallInt);
}

// The literals of a mask are in the box's text even when nothing is typed. "(555) 123-4567"
// becomes "5551234567", while a date column gets the text unchanged.
QString maskedValue(const QLineEdit* box, const Field& field)
{
    const QString text = box->text();
    const bool typed = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!typed)
        return QString();
    if (field.type() == int(AdoType::Date))
        return text;
    QString characters;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            characters += c;
    return characters;
}

} // namespace

QList<QWidget*> collect(const QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->property("dataField").toString().isEmpty() && basTovaro::IsDataControl(child))
            controls.append(child);
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget* a, const QWidget* b) { return indexOf(a) < indexOf(b); });
    return controls;
}

int indexOf(const QWidget* control)
{
    // "txtData_12" gives 12. A name without "_" is converted whole, as -1 + 1 is 0, and a part
    // that is no number gives 0.
    const QString name = control->objectName();
    return name.mid(name.lastIndexOf(QLatin1Char('_')) + 1).toInt();
}

QString dataField(const QWidget* control)
{
    return control->property("dataField").toString();
}

bool isRequired(const QWidget* control)
{
    return control->property("tag").toString().startsWith(QLatin1Char('R'));
}

QLabel* labelOf(const QWidget* window, const QWidget* control)
{
    return window->findChild<QLabel*>(QStringLiteral("lblLabels_%1").arg(indexOf(control)));
}

QString caption(const QWidget* window, const QWidget* control)
{
    const QLabel* label = labelOf(window, control);
    return label ? QString(label->text()).remove(QLatin1Char('&')) : QString();
}

QString value(const QWidget* control, const Field& field)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        // A list that takes typing stores what it shows, also in a column of whole numbers (a zip
        // code column another tool declared INTEGER): its entries' data are their table's keys.
        if (combo->isEditable() || !isWholeNumber(field))
            return combo->currentText();
        // The entry shown for a stored text that is no key (PopulateDataControls) has none: it
        // gives that text, so that a save keeps it.
        const QVariant key = combo->currentData();
        // An invalid key also covers a list with nothing chosen, whose current text is empty.
        return key.isValid() ? QString::number(key.toLongLong()) : combo->currentText();
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Asked before QLineEdit, since a line edit can be a DateBox (textRoom tests for that) and
    // would give its raw text.
    if (const auto* picker = qobject_cast<const DateBox*>(control)) {
        // What the box shows, committed or not, so that a save stores what is on the screen.
        const QDate date = DateText::date(picker->text());
        return date.isValid() ? basTovaro::FormatDate(date) : picker->text().trimmed();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->inputMask().isEmpty() ? line->text() : maskedValue(line, field);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    return QString();
}

bool isStoredValue(const Field& field, const QString& value)
{
    // A stored value for which StoredYesNo::read gives nothing counts as No, the same as an
    // unchecked box.
    if (field.type() == int(AdoType::Boolean))
        return value == (StoredYesNo::read(field.value()).value_or(false) ? QLatin1String("1") : QLatin1String("0"));
    const QString stored = basTovaro::GetFieldValue(field);
    if (stored == value)
        return true;
    if (field.type() != int(AdoType::Currency))
        return false;
    // Without the test of shown itself, two amounts that cannot be read would compare equal, and
    // the typed text would pass as already stored.
    const std::optional<qint64> shown = Money::units(value);
    return shown && shown == Money::units(field.value());
}

bool commitDates(const QList<QWidget*>& controls)
{
    // Read-only boxes are passed over. The boxes ahead of a refused one stay committed.
    for (QWidget* control : controls)
        if (auto* box = qobject_cast<DateBox*>(control); box && !box->isReadOnly() && !box->commit())
            return false;
    return true;
}

namespace {

const char* const CutProperty = "showsCutValue";
const char* const MaskedProperty = "masksStoredValue";
// Remembers whether the box was read-only before showCut made it so, for showWhole to restore.
const char* const DesignedReadOnly = "readOnlyAsDesigned";

void setReadOnly(QWidget* control, bool readOnly)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setReadOnly(readOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setReadOnly(readOnly);
}

bool readOnly(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    const auto* plain = qobject_cast<const QPlainTextEdit*>(control);
    return plain && plain->isReadOnly();
}

} // namespace

qsizetype textRoom(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return qobject_cast<const DateBox*>(line) || !line->inputMask().isEmpty() ? 0 : line->maxLength();
    return qobject_cast<const QPlainTextEdit*>(control) ? ShownText::MaxEditableLength : 0;
}

void showCut(QWidget* control, const QString& text)
{
    // A box cut twice in a row is already read-only by then; saving that state again would leave
    // it locked after showWhole.
    if (!isCut(control))
        control->setProperty(DesignedReadOnly, readOnly(control));
    control->setProperty(CutProperty, true);
    setReadOnly(control, true);
    const QString shown = ShownText::cutWithNote(text, textRoom(control));
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(shown);
        // setText leaves the cursor at the end, which would scroll the start of a long text out of
        // view.
        line->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(shown);
    }
}

void showWhole(QWidget* control)
{
    // A box that was not cut may have no saved state, which would read as false and open a box
    // designed read-only.
    if (!isCut(control))
        return;
    control->setProperty(CutProperty, false);
    setReadOnly(control, control->property(DesignedReadOnly).toBool());
}

bool isCut(const QWidget* control)
{
    return control->property(CutProperty).toBool();
}

void markMaskedValue(QWidget* control, const Field& field)
{
    const auto* line = qobject_cast<const QLineEdit*>(control);
    // Written at each filling, so a mark from the previous record goes when the new value fits.
    // The test reads the box's text, so the box has to be filled first.
    control->setProperty(MaskedProperty, line && !line->inputMask().isEmpty()
                                             && !isStoredValue(field, value(control, field)));
}

void takeTyping(QWidget* control)
{
    // A cut stays in force, as it ends through showWhole.
    control->setProperty(MaskedProperty, false);
}

bool standsForStoredValue(const QWidget* control)
{
    return isCut(control) || control->property(MaskedProperty).toBool();
}

bool takesTyping(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

} // namespace BoundControls
