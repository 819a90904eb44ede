// Prints cheques to PDF files through the program's own print job, with
// every template the database holds: what the Debian and the Windows builds
// put on paper can then be compared (scripts/windows-package). Nothing is
// written to the print register.
//
//   chequeprint-pdf [--picture] PROGRAM_FOLDER OUTPUT_FOLDER CODE...
// PROGRAM_FOLDER stands for the program's own: the database is found there
// as the program finds it. Each cheque goes to OUTPUT_FOLDER/ChID-CODE.pdf;
// with --picture, on its template's picture, as its PDF is exported. A
// cheque a template refuses is said and left out.

#include "app/application.h"
#include "app/forms.h"
#include "data/apperror.h"
#include "data/database.h"
#include "domain/printing/proofs.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"

#include <QDir>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    ChequeApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool picture = args.value(0) == u"--picture"_s;
    if (picture)
        args.removeFirst();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: chequeprint-pdf [--picture] PROGRAM_FOLDER OUTPUT_FOLDER CODE...\n");
        return 2;
    }
    const QString exeDir = QDir::toNativeSeparators(QDir(args[0]).absolutePath() + u'/');
    const QDir out(args[1]);
    CreateForms({exeDir, QDir::toNativeSeparators(QDir(args[0]).absoluteFilePath(u".."_s) + u'/')});
    int status = 0;
    try {
        if (!frm_main->Con.isOpen())
            throw AppError(u"no database in "_s + exeDir);
        Query templates(frm_main->Con);
        templates.add(u"Select [ChID] from [Cheque] where [ChID] <> 1 order by [ChID]"_s);
        templates.open();
        QList<qint64> ids;
        for (templates.first(); !templates.eof(); templates.next())
            ids << templates.asInteger(u"ChID"_s);
        Query q(frm_main->Con);
        for (const qint64 id : std::as_const(ids)) {
            for (const QString &code : args.mid(2)) {
                const QString file = out.filePath(u"%1-%2.pdf"_s.arg(id).arg(code));
                try {
                    frm_PrintCheque->setOutputFile(file);
                    const bool printed = picture ? ExportChequePdf(q, id, code.toLongLong(), file, true, exeDir)
                                                 : PrintChequeWithTemplate(id, code.toLongLong());
                    if (!printed)
                        throw AppError(u"nothing printed to "_s + file);
                } catch (const AppError &e) {
                    std::fprintf(stderr, "chequeprint-pdf: %lld-%s: %s\n", id, qPrintable(code), qPrintable(e.message()));
                    status = 1;
                }
            }
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "chequeprint-pdf: %s\n", qPrintable(e.message()));
        status = 1;
    }
    DestroyForms();
    return status;
}
