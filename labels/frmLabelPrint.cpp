/*
 * Runs the dialog that prints address labels, from the choice of template to the printer or PDF
 * file. The first showing opens the templates and fills the controls; choosing a template reads
 * its geometry into m_sheet, which the preview, the start position's range and the printing share.
 * OK checks the input, then RecordLabels, LabelPlacement::place and LabelPages::layOut pass the
 * records on to the painter. The caller must set the recordset before OK, and done closes both
 * recordsets. While mblnLoading is set, changes made by code are not taken for the user's.
 */
#include "frmLabelPrint.h"

#include "ui_frmLabelPrint.h"

#include "LabelPages.h"
#include "LabelPlacement.h"
#include "PdfFile.h"
#include "basDatabase.h"
#include "core/Convert.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/StoredYesNo.h"
#include "core/WaitCursor.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "engine/ReportPainter.h"
#include "frmLabelSetup.h"
#include "ui/windows/Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

const QString title = QStringLiteral("Print Labels");
constexpr int maximumCopies = 999;

// The printer chosen last, for the rest of the program's run: at first the system's default
// printer, or the PDF file on a machine without one.
QString& currentPrinter()
{
    // Set up on the first call, when pdfPrinter is already constructed.
    static QString name = QPrinterInfo::defaultPrinterName().isEmpty() ? frmLabelPrint::pdfPrinter
                                                                       : QPrinterInfo::defaultPrinterName();
    return name;
}

} // namespace

// Both the entry shown in the printer list and the value PrintLabels compares with to choose the
// PDF branch.
const QString frmLabelPrint::pdfPrinter = QStringLiteral("PDF file");

frmLabelPrint::frmLabelPrint()
    : QDialog(prompter().parentWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmLabelPrint>())
{
    ui->setupUi(this);
    // Taken after setupUi, which gives the dialog its designed size.
    setFixedSize(size());
    ui->txtNumberOfCopies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->txtNumberOfCopies));
    // Labels 10, 20 ... are reached with the arrows or on the preview.
    ui->txtStartPosition->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]*")), ui->txtStartPosition));
    // The validators above check only what is typed: the arrows write with setText, which can
    // therefore put 10 or 20 into the start box.
    ui->udnNumberOfCopies->setBuddy(ui->txtNumberOfCopies, 1, maximumCopies);
    // The upper bound of 1 stands until LoadLabelPreview knows how many labels the template has.
    ui->udnStartPosition->setBuddy(ui->txtStartPosition, 1, 1);
    // Installed after setBuddy, so this filter sees the keys first. It must let Up and Down
    // through for the arrows' filter to get them.
    for (QLineEdit* box : {ui->txtNumberOfCopies, ui->txtStartPosition})
        box->installEventFilter(this);

    // activated comes only from the user's choice, not from setCurrentIndex. Code that changes the
    // template list therefore calls cboLabelTemplate_Click itself.
    connect(ui->cboPrinter, &QComboBox::activated, this, [this] { cboPrinter_Click(); });
    connect(ui->cboLabelTemplate, &QComboBox::activated, this, [this] { cboLabelTemplate_Click(); });
    connect(ui->picPreview, &LabelPreview::labelClicked, this, [this](int label) { picPreview_Click(label); });
    // textChanged also fires for setText. That moves the preview's highlight along with the
    // arrows, and is why other code sets mblnLoading around its own changes to the start box.
    connect(ui->txtStartPosition, &QLineEdit::textChanged, this, [this] { txtStartPosition_Change(); });
    connect(ui->txtNumberOfCopies, &QLineEdit::textChanged, this, [this] { txtNumberOfCopies_Change(); });
    for (QRadioButton* option : {ui->optRecordsToPrint_0, ui->optRecordsToPrint_1, ui->optRecordsToPrint_2})
        connect(option, &QRadioButton::clicked, this, [this] { SetPrintWhatOptions(); });
    connect(ui->cmdFonts, &QPushButton::clicked, this, [this] { cmdFonts_Click(); });
    connect(ui->cmdLabelSetup, &QPushButton::clicked, this, [this] { cmdLabelSetup_Click(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where Ui::frmLabelPrint is a complete type, as the unique_ptr needs to delete it.
frmLabelPrint::~frmLabelPrint() = default;

void frmLabelPrint::setRecordset(const ::Recordset& radoRS)
{
    // RecordLabels moves through this clone. It starts on the caller's current row, which is where
    // printing begins unless all rows are asked for.
    madoRecords = radoRS.cloneOnCurrentRow();
}

void frmLabelPrint::setVisible(bool visible)
{
    // The caller sets the properties between creating and showing the dialog.
    if (visible && !std::exchange(m_loaded, true))
        Form_Load();
    QDialog::setVisible(visible);
}

void frmLabelPrint::done(int result)
{
    // OK, Cancel and the title bar's close button all end here, so the recordsets are closed on
    // each of these ways out. A plain hide() does not come here, which lets cmdOK_Click hide the
    // dialog and still read the records.
    basDatabase::CloseRecordset(madoLabelsRS);
    basDatabase::CloseRecordset(madoRecords);
    QDialog::done(result);
}

bool frmLabelPrint::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on like Tab. Consuming the key keeps it from reaching the dialog, where
            // it would press the default button.
            focusNextChild();
            return true;
        }
    }
    if (box == ui->txtNumberOfCopies && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll); // after the click that placed the cursor
    return QDialog::eventFilter(watched, event);
}

void frmLabelPrint::Form_Load()
{
    // Keeps the handlers quiet while the lists are filled. LoadLabelTemplates calls
    // cboLabelTemplate_Click, which returns at once for now and is called again below.
    mblnLoading = true;
    bool opened = false;
    reportErrors(QStringLiteral("frmLabelPrint.Form_Load"), [&] {
        if (!OpenLabelsRecordset())
            return;
        opened = true;
        LoadPrinters();
        LoadLabelTemplates();
        ui->lblFont->setFont(QFont(QStringLiteral("Arial"), 10));
        ui->lblFont->setText(QStringLiteral("Arial, 10"));
        (mintRecordsToPrint == 0   ? ui->optRecordsToPrint_0
         : mintRecordsToPrint == 1 ? ui->optRecordsToPrint_1
                                   : ui->optRecordsToPrint_2)
            ->setChecked(true);
        // setChecked emits no clicked signal, so the dependent options are set here.
        SetPrintWhatOptions();
        setWindowTitle(QStringLiteral("Print Labels - ") + mstrRecordType);
        // Must be cleared before the call below, which does nothing while it is set.
        mblnLoading = false;
        if (ui->cboLabelTemplate->currentIndex() >= 0)
            cboLabelTemplate_Click();
    });
    // Also clears the flag when a step after the opening failed. If the templates could not be
    // opened it stays set, and the template handler does not touch the recordset.
    if (opened)
        mblnLoading = false;
}

bool frmLabelPrint::OpenLabelsRecordset()
{
    return reportErrors(QStringLiteral("frmLabelPrint.OpenLabelsRecordset"), false, [&] {
        madoLabelsRS = Recordset::open(basDatabase::connection(),
                                       "SELECT * FROM LabelDetails ORDER BY Description", {},
                                       Recordset::Lock::Optimistic);
        return true;
    });
}

void frmLabelPrint::LoadPrinters()
{
    reportErrors(QStringLiteral("frmLabelPrint.LoadPrinters"), [this] {
        ui->cboPrinter->clear();
        ui->cboPrinter->addItems(QPrinterInfo::availablePrinterNames());
        ui->cboPrinter->addItem(pdfPrinter);
        // A remembered printer that is no longer in the list gives -1, so no entry is selected;
        // the remembered name stays until the user chooses another.
        ui->cboPrinter->setCurrentIndex(ui->cboPrinter->findText(currentPrinter()));
    });
}

void frmLabelPrint::cboPrinter_Click()
{
    reportErrors(QStringLiteral("frmLabelPrint.cboPrinter_Click"), [this] {
        if (!mblnLoading && ui->cboPrinter->currentIndex() >= 0)
            currentPrinter() = ui->cboPrinter->currentText();
    });
}

void frmLabelPrint::LoadLabelTemplates()
{
    reportErrors(QStringLiteral("frmLabelPrint.LoadLabelTemplates"), [this] {
        QComboBox* list = ui->cboLabelTemplate;
        const int noted = list->currentIndex();
        QSignalBlocker quiet(list);
        list->clear();
        // If several templates are marked as default the last one wins; if none is, -1 leaves the
        // list without a choice.
        int defaultEntry = -1;
        Recordset& rs = *madoLabelsRS;
        if (rs.recordCount() > 0) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                // A template without a description has nothing to show and is left out, so list
                // positions can differ from row positions.
                if (rs.field(QStringLiteral("Description")).isNull())
                    continue;
                // The ID goes along as the entry's data, and cboLabelTemplate_Click finds the row
                // by it.
                list->addItem(rs.value(QStringLiteral("Description")).toString(),
                              Convert::toLong(rs.value(QStringLiteral("ID"))));
                if (StoredYesNo::read(rs.value(QStringLiteral("Default"))).value_or(false))
                    defaultEntry = list->count() - 1;
            }
        }
        // The same position again, which after an addition or a deletion may hold another template.
        list->setCurrentIndex(noted >= 0 && noted < list->count() ? noted : defaultEntry);
        quiet.unblock();
        // Needed even if the position is the same, because the template's numbers may have changed
        // in the setup window.
        if (list->currentIndex() >= 0)
            cboLabelTemplate_Click();
    });
}

void frmLabelPrint::cboLabelTemplate_Click()
{
    if (mblnLoading)
        return;
    reportErrors(QStringLiteral("frmLabelPrint.cboLabelTemplate_Click"), [this] {
        Recordset& rs = *madoLabelsRS;
        rs.moveFirst();
        // A successful find leaves the recordset on the template's row, which GetLabelDetails
        // reads. If the ID is gone, the sheet and preview stay as they were.
        if (!rs.find(QStringLiteral("ID"), ui->cboLabelTemplate->currentData()))
            return;
        GetLabelDetails();
        LoadLabelPreview();
        ui->cmdOK->setEnabled(true);
    });
}

void frmLabelPrint::GetLabelDetails()
{
    reportErrors(QStringLiteral("frmLabelPrint.GetLabelDetails"), [this] {
        const Recordset& rs = *madoLabelsRS;
        // One by one, so that a template with a Null keeps the values read before it.
        m_sheet.topMargin = Convert::toSingle(rs.value(QStringLiteral("TopMargin")));
        m_sheet.sideMargin = Convert::toSingle(rs.value(QStringLiteral("SideMargin")));
        m_sheet.verticalPitch = Convert::toSingle(rs.value(QStringLiteral("VerticalPitch")));
        m_sheet.horizontalPitch = Convert::toSingle(rs.value(QStringLiteral("HorizontalPitch")));
        m_sheet.across = Convert::toLong(rs.value(QStringLiteral("NumberAcross")));
        m_sheet.down = Convert::toLong(rs.value(QStringLiteral("NumberDown")));
        // The label's size bounds its text; a template without one leaves it to the pitches.
        const auto size = [&rs](const char* column) {
            const QVariant value = rs.value(QLatin1String(column));
            return value.isNull() ? 0.0f : Convert::toSingle(value);
        };
        m_sheet.width = size("Width");
        m_sheet.height = size("Height");
    });
}

void frmLabelPrint::LoadLabelPreview()
{
    reportErrors(QStringLiteral("frmLabelPrint.LoadLabelPreview"), [this] {
        // Puts the start position back to 1, which matches the first rectangle that setSheet
        // highlights. A position chosen for the previous template is not kept.
        EnableStartPosition(true);
        // A template without labels across or down shows none; OK refuses it.
        ui->picPreview->setSheet(m_sheet.across, m_sheet.down);
        // The arrows stop at the last label of one sheet: 3 across and 10 down give 30. A larger
        // number can still be typed, and place then counts on into the next sheet.
        ui->udnStartPosition->setMaximum(ui->picPreview->count());
    });
}

void frmLabelPrint::EnableStartPosition(bool on)
{
    ignoreErrors([&] {
        ui->fraStartPosition->setEnabled(on);
        ui->lblStartPositionDescription->setEnabled(on);
        ui->lblStartPosition->setEnabled(on);
        // Keeps txtStartPosition_Change from moving the highlight for this text.
        mblnLoading = true;
        ui->txtStartPosition->setText(on ? QStringLiteral("1") : QString());
        ui->txtStartPosition->setEnabled(on);
        mblnLoading = false;
        ui->udnStartPosition->setEnabled(on);
    });
}

void frmLabelPrint::picPreview_Click(int label)
{
    reportErrors(QStringLiteral("frmLabelPrint.picPreview_Click"), [&] {
        ui->picPreview->setSelected(label);
        mblnLoading = true;
        // Rectangles count from 0, positions from 1. The flag is set because the highlight is
        // already in place.
        ui->txtStartPosition->setText(QString::number(label + 1));
        mblnLoading = false;
    });
}

void frmLabelPrint::txtStartPosition_Change()
{
    if (mblnLoading)
        return;
    ignoreErrors([this] {
        const QString text = ui->txtStartPosition->text();
        // An empty box highlights the first label, though OK refuses it. Text that cannot be
        // converted gives 0 and so -1, which the check below drops, as it does a position beyond
        // the sheet; the highlight then stays.
        const qint64 label = (text.isEmpty() ? 1 : text.toLongLong()) - 1;
        if (label >= 0 && label < ui->picPreview->count())
            ui->picPreview->setSelected(int(label));
    });
}

void frmLabelPrint::txtNumberOfCopies_Change()
{
    if (ui->txtNumberOfCopies->text().toLongLong() > maximumCopies)
        ui->txtNumberOfCopies->setText(QString::number(maximumCopies));
}

void frmLabelPrint::SetPrintWhatOptions()
{
    reportErrors(QStringLiteral("frmLabelPrint.SetPrintWhatOptions"), [this] {
        // All records prints what the current recordset prints: the window's records.
        if (ui->optRecordsToPrint_0->isChecked()) {
            ui->optPrintWhat_0->setEnabled(true);
        } else {
            // With only the current record to print there is no range to choose, and RecordLabels
            // does not look at optPrintWhat_0 then.
            const bool several = ui->optRecordsToPrint_1->isChecked();
            ui->optPrintWhat_0->setEnabled(several);
            ui->optPrintWhat_1->setEnabled(several);
        }
    });
}

void frmLabelPrint::cmdFonts_Click()
{
    ignoreErrors([this] {
        // The sample label holds the chosen font: it is the start value for the font dialog here
        // and the source for PrintLabels. On a cancelled choice it stays unchanged.
        QFont font = ui->lblFont->font();
        if (!prompter().chooseFont(font))
            return;
        ui->lblFont->setText(font.family() + QStringLiteral(", ") + QString::number(font.pointSizeF()));
        ui->lblFont->setFont(font);
    });
}

void frmLabelPrint::cmdLabelSetup_Click()
{
    reportErrors(QStringLiteral("frmLabelPrint.cmdLabelSetup_Click"), [this] {
        auto* setup = Forms::get<frmLabelSetup>();
        const int entry = ui->cboLabelTemplate->currentIndex();
        // -1 tells the setup window that no template is chosen.
        setup->setLabelTemplateID(entry >= 0 ? ui->cboLabelTemplate->itemData(entry).toInt() : -1);
        // The setup window works on this dialog's own recordset, which stays owned here. The list
        // is then filled again from it, and LoadLabelTemplates moves to the first row itself,
        // wherever the setup window left it.
        setup->setRecordset(madoLabelsRS.get());
        Forms::showModal(setup);
        LoadLabelTemplates();
    });
}

void frmLabelPrint::cmdOK_Click()
{
    reportErrors(QStringLiteral("frmLabelPrint.cmdOK_Click"), [this] {
        // Returns nothing, so "return refuse(...)" shows the message, puts the focus on the
        // control at fault and leaves the handler with the dialog still open.
        const auto refuse = [this](const QString& message, QWidget* control) {
            prompter().message(message, title, Prompter::Warning);
            control->setFocus();
        };
        if (ui->cboLabelTemplate->currentIndex() < 0)
            return refuse(QStringLiteral("A label template is required."), ui->cboLabelTemplate);
        // Emptiness is asked first, because an empty text would also convert to 0 and get the less
        // fitting message below.
        if (ui->txtNumberOfCopies->text().isEmpty())
            return refuse(QStringLiteral("Number of copies is required."), ui->txtNumberOfCopies);
        if (ui->txtStartPosition->text().isEmpty())
            return refuse(QStringLiteral("Starting position is required."), ui->txtStartPosition);
        // Zeros would print nothing, or never end.
        if (ui->txtNumberOfCopies->text().toInt() < 1)
            return refuse(QStringLiteral("Number of copies must be at least 1."), ui->txtNumberOfCopies);
        if (m_sheet.across < 1 || m_sheet.down < 1)
            return refuse(QStringLiteral("The label template needs at least 1 label across and 1 label down."),
                          ui->cboLabelTemplate);
        {
            const WaitCursor wait;
            hide();
            // Lets the hiding take effect on the screen before the printing keeps the program
            // busy.
            QApplication::processEvents();
            PrintLabels();
        }
        // Comes after PrintLabels, because accept leads to done, which closes the records that
        // printing reads.
        accept();
    });
}

std::vector<LabelPlacement::LabelLines> frmLabelPrint::RecordLabels()
{
    std::vector<LabelPlacement::LabelLines> labels;
    Recordset& rs = *madoRecords;
    const bool currentOnly = ui->optRecordsToPrint_2->isChecked();
    // Without this move the loop starts on the current row and prints from there to the end.
    if (!currentOnly && ui->optPrintWhat_0->isChecked())
        rs.moveFirst();
    for (; !rs.eof(); rs.moveNext()) {
        // Added before the fields are read, so a record that fails to read still gives a label,
        // with four empty lines, and takes up its position.
        LabelPlacement::LabelLines& lines = labels.emplace_back();
        reportErrors(QStringLiteral("frmLabelPrint.GetRecordData"), [&] {
            const auto text = [&rs](const char* field) { return basTovaro::NullToString(rs.value(QLatin1String(field))); };
            lines = LabelPlacement::addressLines(text("LastName"), text("FirstName"), text("MiddleInitial"),
                                                 text("Address"), text("City"), text("State"), text("ZipCode"));
        });
        if (currentOnly)
            break;
    }
    return labels;
}

void frmLabelPrint::PrintLabels()
{
    reportErrors(QStringLiteral("frmLabelPrint.PrintLabels"), [this] {
        // The copies and the sheet's counts were checked in cmdOK_Click; place throws on values
        // below 1.
        const auto sheets = LabelPlacement::place(m_sheet, RecordLabels(), ui->txtNumberOfCopies->text().toInt(),
                                                  ui->txtStartPosition->text().toLongLong(),
                                                  ui->chkPrintNamesOnly->isChecked());
        const QFont chosen = ui->lblFont->font();
        // The painter has its own font type, so each attribute is carried over by hand; one left
        // out here would show in the sample but not in print.
        report::Font font;
        font.family = chosen.family();
        font.pointSize = chosen.pointSizeF();
        font.bold = chosen.bold();
        font.italic = chosen.italic();
        font.underline = chosen.underline();
        font.strikeOut = chosen.strikeOut();
        const report::LaidOutReport pages = LabelPages::layOut(sheets, font, QColor(Qt::black));
        const QString printer = currentPrinter();
        if (printer == pdfPrinter) {
            const QString path = PdfFile::askPath(title, QStringLiteral("Labels"));
            // Without a path nothing is written.
            if (!path.isEmpty())
                report::writePdf(pages, path, QStringLiteral("Labels"));
            return;
        }
        QPrinter device(QPrinter::HighResolution);
        device.setPrinterName(printer);
        // Puts the origin at the paper's corner instead of that of the printable area, so the
        // layout's positions count from the paper's edge.
        device.setFullPage(true);
        // The page has to be set up before print starts painting on the device.
        report::setUpPage(device, pages);
        if (!report::print(pages, device))
            prompter().message(QStringLiteral("The labels could not be printed on \"%1\".").arg(printer), title,
                               Prompter::Warning);
    });
}
