#pragma once
// "Generación de documentos": before a document or report is produced, asks
// where it goes (screen, printer, PDF file, e-mail, Word or spreadsheet file),
// with the numbers of copies and, for e-mail, destination, subject and message.
// The caller sets the outputs to offer, calls Execute and reads TipoSalida.
#include <QString>

namespace vkt {

class TFormularioDocumentos_2015 {
public:
    // 0 none (closed without a choice), 1 screen, 2 printer, 3 PDF file,
    // 4 e-mail, 5 Word file, 6 spreadsheet file.
    int TipoSalida = 0;
    int CopiasFin = 0;  // in: not 0 offers "Finiquito"; out: the number typed there
    int CopiasEmp = 0;
    int CopiasTra = 0;
    QString Mail;
    QString Asunto;
    QString Mensaje;
    bool NoPantalla = false;
    bool NoImpresora = false;
    bool NoPDF = false;
    bool NoMail = false;
    bool NoCopias = false;
    bool SIWord = false;
    bool SiExcel = false;
    bool SoloMail = false;

    bool Execute();
};

}  // namespace vkt
