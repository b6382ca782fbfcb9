/*
 * Lays out a print job in twips and hands it to Qt in the printer's own units. begin() chooses a
 * PDF file or the default printer and opens the document; after that the font setters,
 * printLine(), drawLine() and newPage() work on it until end() finishes it or abort() drops it.
 * The printing calls do nothing while no document is open. The position in m_x and m_y is the top
 * left corner of the next line, and a failure is kept in Impl until end() or failed() reports it.
 */
#include "platform/Printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace platform {

namespace {

QString &outputFile()
{
    static QString file;
    return file;
}

// Tab stops of a printed line, in twips.
constexpr double TabStop = 1440;

// The wanted name is tried first, then the name without " CE", then common fonts of the same
// pitch, and last the system's own. "Courier New CE" on a system with only the Liberation fonts
// thus becomes "Liberation Mono".
QString installedFamily(const QString &wanted, PrintFontPitch pitch)
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(wanted, Qt::CaseInsensitive))
        return wanted;
    // "Courier New CE" and "Arial CE" were the Central European cuts of two common fonts.
    QString base = wanted;
    if (base.endsWith(QStringLiteral(" CE")))
        base.chop(3);
    const QStringList candidates =
        pitch == PrintFontPitch::Fixed
            ? QStringList{base, QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                          QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono")}
            : QStringList{base, QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")};
    for (const QString &candidate : candidates) {
        if (families.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return QFontDatabase::systemFont(pitch == PrintFontPitch::Fixed ? QFontDatabase::FixedFont
                                                                    : QFontDatabase::GeneralFont)
        .family();
}

} // namespace

void setPrintToFile(const QString &pdfPath)
{
    outputFile() = pdfPath;
}

QString printToFile()
{
    if (!outputFile().isEmpty())
        return outputFile();
    return qEnvironmentVariable("TELKAVO_PRINT_TO_PDF");
}

struct PrintJob::Impl
{
    // The printer is declared before the painter, so it is destroyed after it and the painter
    // never outlives its device.
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QFont font;
    bool started = false;
    bool failed = false;

    double toDevice(double twips) const { return twips * printer.resolution() / 1440.0; }
    double toTwips(double device) const { return device * 1440.0 / printer.resolution(); }
    QFontMetricsF metrics() const { return QFontMetricsF(font, &printer); }
};

PrintJob::PrintJob() : d(std::make_unique<Impl>()) {}

PrintJob::~PrintJob()
{
    if (d->started)
        abort();
}

bool PrintJob::begin()
{
    const QString file = printToFile();
    if (!file.isEmpty()) {
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setOutputFileName(file);
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            d->failed = true;
            return false;
        }
        d->printer.setPrinterName(info.printerName());
    }
    d->printer.setDocName(QStringLiteral("Telkavo"));
    if (!d->painter.begin(&d->printer)) {
        d->failed = true;
        return false;
    }
    d->started = true;
    d->font = QFont(installedFamily(QStringLiteral("Courier New CE"), PrintFontPitch::Fixed));
    d->font.setPointSizeF(10);
    d->painter.setFont(d->font);
    d->painter.setPen(Qt::black);
    m_x = 0;
    m_y = 0;
    return true;
}

bool PrintJob::end()
{
    // Without an open document the answer is whether an earlier failure was noted: false after a
    // begin() that failed, true for a job never begun.
    if (!d->started)
        return !d->failed;
    d->started = false;
    if (!d->painter.end() || d->printer.printerState() == QPrinter::Error)
        d->failed = true;
    return !d->failed;
}

void PrintJob::abort()
{
    if (!d->started)
        return;
    d->started = false;
    // The printer is aborted before the painter ends, because ending the painter first would
    // finish the document and send it.
    d->printer.abort();
    d->painter.end();
}

bool PrintJob::failed() const
{
    return d->failed || d->printer.printerState() == QPrinter::Error;
}

void PrintJob::setFont(const QString &family, PrintFontPitch pitch)
{
    d->font.setFamily(installedFamily(family, pitch));
    d->font.setFixedPitch(pitch == PrintFontPitch::Fixed);
    d->painter.setFont(d->font);
}

void PrintJob::setFontSize(double points)
{
    d->font.setPointSizeF(points);
    d->painter.setFont(d->font);
}

void PrintJob::setBold(bool bold)
{
    d->font.setBold(bold);
    d->painter.setFont(d->font);
}

QString PrintJob::fontFamily() const
{
    return d->font.family();
}

double PrintJob::pageWidth() const
{
    return d->toTwips(d->printer.pageRect(QPrinter::DevicePixel).width());
}

double PrintJob::pageHeight() const
{
    return d->toTwips(d->printer.pageRect(QPrinter::DevicePixel).height());
}

namespace {

// Splitting gives at least one line: "" is one empty line, with which printLine() moves down, and
// a trailing LF adds an empty line at the end.
QStringList linesOf(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return normalised.split(u'\n');
}

// Width of one line with its tabs going on to the tab stops, in device units.
double lineWidth(const QFontMetricsF &metrics, const QString &line, double tabStopDevice)
{
    double x = 0;
    const QStringList parts = line.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // A tab moves on even from a stop: with stops every 600 units, x = 250 goes to 600 and x =
        // 600 to 1200.
        if (i > 0)
            x = (std::floor(x / tabStopDevice) + 1) * tabStopDevice;
        x += metrics.horizontalAdvance(parts.at(i));
    }
    return x;
}

} // namespace

double PrintJob::textWidth(const QString &text) const
{
    const QFontMetricsF metrics = d->metrics();
    double widest = 0;
    for (const QString &line : linesOf(text))
        widest = std::max(widest, lineWidth(metrics, line, d->toDevice(TabStop)));
    return d->toTwips(widest);
}

double PrintJob::textHeight(const QString &text) const
{
    return d->toTwips(d->metrics().height()) * double(linesOf(text).size());
}

void PrintJob::printLine(const QString &text)
{
    if (!d->started)
        return;
    const QFontMetricsF metrics = d->metrics();
    const double lineHeight = d->toTwips(metrics.height());
    const double tabStop = d->toDevice(TabStop);
    for (const QString &line : linesOf(text)) {
        // On a page 15000 twips high, a 240-twip line at 14800 would end at 15040 and goes to a
        // new page, where newPage() also sets x back to 0. The test for m_y > 0 keeps a line
        // taller than the page from leaving an empty page before it.
        if (m_y > 0 && m_y + lineHeight > pageHeight())
            newPage();
        double x = d->toDevice(m_x);
        // drawText() places the baseline, while m_y is the top of the line; the ascent is the
        // distance between the two.
        const double baseline = d->toDevice(m_y) + metrics.ascent();
        const QStringList parts = line.split(u'\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = (std::floor(x / tabStop) + 1) * tabStop;
            d->painter.drawText(QPointF(x, baseline), parts.at(i));
            x += metrics.horizontalAdvance(parts.at(i));
        }
        m_x = 0;
        m_y += lineHeight;
    }
}

void PrintJob::drawLine(double x1, double y1, double x2, double y2)
{
    if (!d->started)
        return;
    QPen pen(Qt::black);
    // 15 twips are 1/96 inch, which is 6.25 device units at 600 dpi.
    pen.setWidthF(d->toDevice(15));
    d->painter.setPen(pen);
    d->painter.drawLine(QPointF(d->toDevice(x1), d->toDevice(y1)), QPointF(d->toDevice(x2), d->toDevice(y2)));
    d->painter.setPen(Qt::black);
}

void PrintJob::newPage()
{
    if (!d->started)
        return;
    if (!d->printer.newPage())
        d->failed = true;
    m_x = 0;
    m_y = 0;
}

} // namespace platform
