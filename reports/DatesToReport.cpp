/*
 * Keeps the range list, the two pickers and the caller's date texts in step. The setters store a
 * text and pass it to its picker, and Preset fills both pickers when the dialog loads. What the
 * user changes stays in the pickers until TakePickerDates writes it back to the texts. Dates set
 * by code go through show, which blocks the picker's signals; otherwise choosing a named range
 * would at once turn the list back to "Custom Date".
 */
#include "DatesToReport.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "query/libDateRanges.h"
#include "ui/controls/DateBox.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

const QDate firstDate(1990, 1, 1);
const QDate lastDate(2100, 12, 31);

// The picker's date for a date text; throws for a text that is no date it takes.
QDate pickerDate(const QString& text)
{
    const QDate date = DateText::date(text);
    if (!date.isValid())
        throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    // Both limits are allowed: 1/1/1990 passes and 12/31/1989 throws.
    if (date < firstDate || date > lastDate)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The date %1 is not between 1/1/1990 and 12/31/2100.").arg(text));
    return date;
}

// Sets the picker without counting it as the user's change.
void show(DateBox* picker, const QDate& date)
{
    const QSignalBlocker quiet(picker);
    picker->setDate(date);
}

} // namespace

DatesToReport::DatesToReport(QWidget* dialog, QComboBox* cboDateRange, DateBox* dtpStartDate,
                             DateBox* dtpEndDate, DateTexts& texts)
    : QObject(dialog)
    , m_dialogName(QString::fromLatin1(dialog->metaObject()->className()))
    , m_range(cboDateRange)
    , m_start(dtpStartDate)
    , m_end(dtpEndDate)
    , m_texts(texts)
{
    // "Custom Date" must stay first, as it is selected by index 0 elsewhere. The entry's text, not
    // its index, is what GetDateRange receives.
    m_range->addItems({QStringLiteral("Custom Date"), QStringLiteral("Today"), QStringLiteral("Yesterday"),
                       QStringLiteral("This Week"), QStringLiteral("This Month"), QStringLiteral("This Quarter"),
                       QStringLiteral("This Year"), QStringLiteral("Last Week"), QStringLiteral("Last Month"),
                       QStringLiteral("Last Quarter"), QStringLiteral("Last Year")});
    m_start->setCaption(QStringLiteral("Start Date"));
    m_end->setCaption(QStringLiteral("End Date"));
    for (DateBox* picker : {m_start, m_end}) {
        picker->setDateRange(firstDate, lastDate);
        connect(picker, &DateBox::dateChanged, this, [this] { dtpDate_Change(); });
    }
    // Only the user's choice: the list is set by code to "Custom Date" alone.
    connect(m_range, &QComboBox::activated, this, [this](int index) { cboDateRange_Click(index); });
}

void DatesToReport::setStartDate(const QString& vstrNewValue)
{
    // Stored before the picker's check, so a text that is refused remains here and makes Preset
    // throw later.
    m_texts.StartDate = vstrNewValue;
    setDate(QStringLiteral("StartDate"), m_start, vstrNewValue);
}

void DatesToReport::setEndDate(const QString& vstrNewValue)
{
    m_texts.EndDate = vstrNewValue;
    setDate(QStringLiteral("EndDate"), m_end, vstrNewValue);
}

void DatesToReport::setDate(const QString& property, DateBox* picker, const QString& text)
{
    if (text.isEmpty())
        return;
    reportErrors(m_dialogName + QLatin1Char('.') + property, [&] { show(picker, pickerDate(text)); });
}

void DatesToReport::Preset()
{
    m_range->setCurrentIndex(0);
    const QDate today = Clock::today();
    // With both texts empty on 3/15, the pickers get 3/1 and 3/15.
    show(m_start, m_texts.StartDate.isEmpty() ? QDate(today.year(), today.month(), 1) : pickerDate(m_texts.StartDate));
    show(m_end, m_texts.EndDate.isEmpty() ? today : pickerDate(m_texts.EndDate));
}

bool DatesToReport::TakePickerDates()
{
    // Both pickers must accept their input before either text is written, so the texts never hold
    // one new date and one old one.
    if (!m_start->commit() || !m_end->commit())
        return false;
    m_texts.StartDate = basTovaro::NullToString(m_start->date());
    m_texts.EndDate = basTovaro::NullToString(m_end->date());
    return true;
}

void DatesToReport::cboDateRange_Click(int index)
{
    ignoreErrors([&] {
        // Starts from the dates shown, so the pickers keep them if the call changes nothing.
        QDate start = m_start->date();
        QDate end = m_end->date();
        libDateRanges::GetDateRange(m_range->itemText(index), start, end);
        show(m_start, start);
        show(m_end, end);
    });
}

void DatesToReport::dtpDate_Change()
{
    // A change of index by code does not emit activated, so this does not run cboDateRange_Click.
    m_range->setCurrentIndex(0);
}
