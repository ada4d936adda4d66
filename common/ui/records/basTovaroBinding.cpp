#include "ui/records/basTovaroBinding.h"

#include "core/Convert.h"
#include "core/DateText.h"
#include "core/ErrorTraps.h"
#include "core/StoredYesNo.h"
#include "core/Money.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/controls/CheckedDatePicker.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroQuery.h"
#include "ui/records/BoundControls.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace basTovaro {

namespace {

QString fieldText(const Field& field)
{
    return ShownText(field.value(), field.type());
}

QDate pickerDate(const QString& text)
{
    if (const QDate date = DateText::date(text); date.isValid())
        return date;
    throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

// Marks the entry that a pick list holds for a stored value its table does not list.
constexpr int UnlistedRole = Qt::UserRole + 1;

// Selects the entry that shows `text`, added for it when the list holds none; the entry added
// for the row shown before goes.
void showInList(QComboBox* combo, const Field& field, const QString& text)
{
    const int last = combo->count() - 1;
    if (last >= 0 && combo->itemData(last, UnlistedRole).toBool())
        combo->removeItem(last);
    int index = GetComboItemIndex(combo, field, text);
    if (index < 0 && !text.isEmpty()) {
        // A key read back as the list's item data, so that the value given for it is the key.
        bool whole = false;
        const qlonglong key = text.toLongLong(&whole);
        combo->addItem(text, whole ? QVariant(key) : QVariant());
        index = combo->count() - 1;
        combo->setItemData(index, true, UnlistedRole);
    }
    combo->setCurrentIndex(index);
}

void showValue(QWidget* control, const Field& field, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            showInList(combo, field, text);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setChecked(text == QLatin1String("True"));
    } else if (auto* checked = qobject_cast<CheckedDatePicker*>(control)) {
        checked->setCheckedDate(text.isEmpty() ? QDate() : pickerDate(text));
    } else if (auto* picker = qobject_cast<DateBox*>(control)) {
        picker->setDate(text.isEmpty() ? QDate() : pickerDate(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else {
        throw TovaroError(TovaroErrorNumber::NoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    }
}

// Fills the combo box from the table; false after an error, which is reported.
bool fillDataCombo(QComboBox* Combo, const QString& TableName, const QString& KeyField, const QString& TextField)
{
    return reportErrors(QStringLiteral("basTovaro.PopulateDataCombo"), false, [&] {
        const std::unique_ptr<Recordset> rs = OpenQuery(QStringLiteral("SELECT * from ") + TableName);
        Combo->clear();
        for (; !rs->eof(); rs->moveNext()) {
            const QVariant text = rs->field(TextField).value();
            if (text.isNull())
                throw TovaroError(94, QStringLiteral("Invalid use of Null"));
            Combo->addItem(NullToString(text));
            Combo->setItemData(Combo->count() - 1, Convert::toLong(rs->field(KeyField).value()));
        }
        return true;
    });
}

} // namespace

void PopulateDataControls(const QList<QWidget*>& Controls, Recordset& rs)
{
    reportErrors(QStringLiteral("basTovaro.PopulateDataControls"), [&] {
        for (QWidget* control : Controls) {
            const Field& field = rs.field(control->property("dataField").toString());
            const qsizetype room = BoundControls::textRoom(control);
            const bool text = field.type() == int(AdoType::VarWChar) || field.type() == int(AdoType::LongVarWChar);
            if (room == 0 || !text) {
                showValue(control, field, fieldText(field));
                BoundControls::markMaskedValue(control, field);
                continue;
            }
            // A text longer than the box holds is read only as far as the box shows it, so that a
            // value of any length opens at once (see tst_recordwindow::aLongTextOpensAndSavesWhole).
            const QString start = NullToString(field.value(room));
            if (start.size() > room) {
                BoundControls::showCut(control, start);
                continue;
            }
            BoundControls::showWhole(control);
            showValue(control, field, start);
        }
    });
}

void PopulateDataCombo(QComboBox* Combo, const QString& TableName, const QString& KeyField,
                       const QString& TextField)
{
    fillDataCombo(Combo, TableName, KeyField, TextField);
}

void PopulateDataCombos(std::initializer_list<DataComboList> lists)
{
    // A list shown by several combo boxes (the states, the zip codes) is read once.
    QList<const DataComboList*> filled;
    for (const DataComboList& list : lists) {
        const auto same = std::find_if(filled.cbegin(), filled.cend(), [&list](const DataComboList* earlier) {
            return qstrcmp(earlier->table, list.table) == 0 && qstrcmp(earlier->keyField, list.keyField) == 0
                && qstrcmp(earlier->textField, list.textField) == 0;
        });
        if (same != filled.cend()) {
            const QComboBox* source = (*same)->combo;
            list.combo->clear();
            for (int i = 0; i < source->count(); ++i)
                list.combo->addItem(source->itemText(i), source->itemData(i));
        } else if (fillDataCombo(list.combo, QLatin1String(list.table), QLatin1String(list.keyField),
                                 QLatin1String(list.textField))) {
            filled << &list;
        }
    }
}

int GetComboItemIndex(const QComboBox* Combo, const Field& field, const QString& Value)
{
    return reportErrors(QStringLiteral("basTovaro.GetComboItemIndex"), -1, [&] {
        if (Value.isEmpty())
            return -1;
        if (field.type() == int(AdoType::Integer)) {
            // A text or fraction another tool stored in place of a key is no key of the list.
            bool whole = false;
            const qlonglong key = Value.toLongLong(&whole);
            for (int i = 0; whole && i < Combo->count(); ++i)
                if (Combo->itemData(i).toLongLong() == key)
                    return i;
        } else {
            for (int i = 0; i < Combo->count(); ++i)
                if (Combo->itemText(i) == Value)
                    return i;
        }
        return -1;
    });
}

QString ShownText(const QVariant& value, int adoType)
{
    if (adoType == int(AdoType::Date))
        return FormatDate(value);
    // A Yes/No as the one reader of them reads it, in the words the check boxes take.
    if (const std::optional<bool> yes = adoType == int(AdoType::Boolean) ? StoredYesNo::read(value) : std::nullopt)
        return *yes ? QStringLiteral("True") : QStringLiteral("False");
    return adoType == int(AdoType::Currency) ? Money::shown(value) : NullToString(value);
}

QString GetFieldValue(const Field& field)
{
    return reportErrors(QStringLiteral("basTovaro.GetFieldValue"), QString(), [&] {
        return fieldText(field);
    });
}

bool IsDataControl(const QWidget* Control)
{
    if (qobject_cast<const QLineEdit*>(Control)) {
        const QObject* owner = Control->parent();
        return !qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner);
    }
    return qobject_cast<const QComboBox*>(Control) || qobject_cast<const QCheckBox*>(Control)
        || qobject_cast<const QPlainTextEdit*>(Control)
        || qobject_cast<const FlexGrid*>(Control);
}

} // namespace basTovaro
