#pragma once
// The print seam: one print job on the system's default printer, without a printer dialog,
// measured in twips (1/1440 inch) from the top left of the printable area, with a
// current position that printing a line moves down, as the list printouts are laid out.
//
// Tests and the demo send the job into a PDF file instead: setPrintToFile(), or the
// environment variable TELKAVO_PRINT_TO_PDF naming the file.

#include <QString>
#include <memory>

namespace platform {

// "" (the default) prints on the default printer.
void setPrintToFile(const QString &pdfPath);
QString printToFile();

// Fonts of the printouts by the names the layouts ask for; a name not installed here is
// replaced by an installed font of the same kind with the Central European letters.
enum class PrintFontPitch { Fixed, Proportional };

class PrintJob
{
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts the document; false when there is no printer or it refuses the job.
    bool begin();
    // Ends the document and sends it; false when the printer reported an error.
    bool end();
    // Drops the document (nothing is sent where the printer allows it).
    void abort();
    bool failed() const;

    void setFont(const QString &family, PrintFontPitch pitch);
    void setFontSize(double points);
    void setBold(bool bold);
    // The family in use after the replacement of a missing one.
    QString fontFamily() const;

    double pageWidth() const;
    double pageHeight() const;
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // Width of the text's widest line and height of all its lines, in the current font.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;

    // Prints the text at the current position, each LF (or CR LF) starting a new line at
    // x = 0, a tab going on to the next tab stop; then moves to the start of the next
    // line. A line that would run past the page end goes onto a new page.
    void printLine(const QString &text);
    // A black line between two points.
    void drawLine(double x1, double y1, double x2, double y2);
    void newPage();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    double m_x = 0;
    double m_y = 0;
};

} // namespace platform
