// Saving and deleting an article, and its barcode rules: the EAN-13 check
// digit, barcodes and references used by another article, and the in-store
// barcodes generated for one article or for all of them.
#include <QVariant>

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/Textos.h"
#include "masters/TF09.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"

namespace vkt {

namespace {
// Shared by the two outcomes of CodigoBarrasExit that leave a doubtful barcode in the field.
const QString kAvisoEtiquetas = QStringLiteral("Puede que no se imprima correctamente las etiquetas del producto");
}

// Builds a 13-digit code from the article code alone, so the same article gets the same barcode
// each time. Code 123 gives the base 990000000123, whose EAN check digit is 0, hence
// 9900000001230.
QString TF09::CodigoBarrasGenerado(int Codigo) {
    const QString base = QStringLiteral("99") + NumeroConCeros(Codigo, 10);
    return base + DigitoControlEAN(base);
}

// Checks by length once the text has a non-zero numeric value: 12 digits lack the check digit, 13
// have theirs verified, and fewer are questioned. Longer texts match no branch and stay as typed.
void TF09::CodigoBarrasExit() {
    TEntrada* e = C("CodigoBarras");
    const QString b = e->Text().trimmed();
    // Only numeric barcodes are EAN codes; one with letters is left alone.
    if (b.isEmpty() || ValorReal(b) == 0) return;
    if (b.size() == 12) {
        // For example, 123456789012 becomes 1234567890128.
        if (Confirmar(QStringLiteral("¿Desea calcular automaticamente"), QStringLiteral("el digito de control?"), true))
            e->SetText(b + DigitoControlEAN(b));
    } else if (b.size() == 13) {
        // The check digit is recomputed from the first twelve characters, so 1234567890125 is
        // compared with 1234567890128 and leads to the question below.
        const QString correcto = b.left(12) + DigitoControlEAN(b.left(12));
        if (correcto == b) return;
        if (Confirmar(QStringLiteral("Digito de control incorrecto."),
                      QStringLiteral("¿Desea calcularlo automaticamente?"), true))
            e->SetText(correcto);
        else
            MostrarAviso(QStringLiteral("El codigo de barras es incorrecto."), kAvisoEtiquetas);
    } else if (b.size() < 12) {
        // Answering No empties the field; Yes keeps the short code and only warns about the
        // labels.
        if (Confirmar(QStringLiteral("Codigo de barras incorrecto."), QStringLiteral("¿Desea continuar?"), false))
            MostrarAviso(kAvisoEtiquetas, QString());
        else
            e->SetText(QString());
    }
}

// Looks in data file 9 for a record whose Campo holds the typed text and, if it belongs to another
// article, offers to switch the form to it. Declining leaves the duplicate value in the field.
void TF09::AbrirOtroArticulo(const QString& Campo, TEntrada* Entrada, const QString& Mensaje1,
                             const QString& Mensaje2) {
    const QString valor = Entrada->Text().trimmed();
    if (valor.isEmpty()) return;
    QVariant otro;
    try {
        // The typed text is a bound value of the search.
        if (!LeerRegistroTexto(9, Campo, valor)) return;
        // This call names no record, so it has to follow the successful search above.
        LeerCampoFichero(9, QStringLiteral("COD"), otro);
    } catch (const db::ErrorBD&) {
        return;  // a text the field cannot hold is no other article's
    }
    // Finding the article on screen itself is no duplicate, so no question is asked.
    if (otro.toInt() == C("Codigo")->Ve()) return;
    if (!Confirmar(Mensaje1, Mensaje2, true)) return;
    // The code goes into the key field first, because SalidaCampoClave is handed that same field.
    C("Codigo")->SetVe(otro.toInt());
    Barra1->SalidaCampoClave(1, C("Codigo"));
}

void TF09::CodigoBarrasSalidaconCambio() {
    AbrirOtroArticulo(QStringLiteral("BAR"), C("CodigoBarras"),
                      QStringLiteral("Existe otro Articulo con el el condigo de barras indicado"),
                      QString::fromUtf8("¿Desea Acceder al artículo?"));
}

void TF09::RefProveedorSalidaconCambio() {
    AbrirOtroArticulo(QStringLiteral("REF"), C("RefProveedor"),
                      QStringLiteral("Existe otro Articulo con el la misma Referencia"),
                      QString::fromUtf8("¿Desea acceder al artículo?"));
}

void TF09::BotonCBClick() {
    TEntrada* e = C("CodigoBarras");
    // The question is asked only when a barcode would be replaced; an empty field is filled
    // directly.
    if (e->Text().trimmed().isEmpty() ||
        Confirmar(QStringLiteral("Ya existe condigo de Barras para el producto"),
                  QStringLiteral("Desea asignarle otro codigo"), false))
        e->SetText(CodigoBarrasGenerado(C("Codigo")->Ve()));
    Barra1Cuaderno(nullptr, 0);
    C("RefProveedor")->setFocus();
}

void TF09::BotonTODOSCBClick() {
    // This comes before the confirmation, so it takes effect even if the user then declines.
    Barra1->NuevoMaestro();
    if (!Confirmar(QString::fromUtf8("¿Confirma Realizar la generación masiva de Codigo de Barras"), QString(), false))
        return;
    // Answering No here does not cancel the run; it limits it to articles without a barcode.
    const bool todos = Confirmar(QStringLiteral("¿Generar Codigo de Barras a TODOS los productos (Si) "),
                                 QStringLiteral("0 solo producto sin Codigo de barras (No)"), false);
    AbrirMensaje(QStringLiteral("Generando Codigos de Barras..."), true);
    try {
        // The condition tests for NULL as well as empty text, because an SQL equality never
        // matches NULL.
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
            9, QStringLiteral("COD"), QStringLiteral("COD,NOM"),
            todos ? QString() : QStringLiteral("BAR='' OR BAR IS NULL"), ocCargarTodo);
        while (q && !q->Eof()) {
            const int cod = q->Valor(QStringLiteral("COD")).toInt();
            // The answer is kept until after the write, so the article just announced still gets
            // its barcode when the user cancels. Codes written earlier in the loop are not taken
            // back here.
            const bool cancelado =
                ActualizarProgreso(QStringLiteral("Articulo: ") + q->Valor(QStringLiteral("NOM")).toString());
            ModificarRegistroComprobado(9, {QString::number(cod)}, QStringLiteral("BAR"), {CodigoBarrasGenerado(cod)});
            if (cancelado) break;
            q->Next();
        }
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        // The grid is refreshed after a failure too, since some articles may already have been
        // changed.
        Barra1->ActualizarGrid();
        return;
    }
    CerrarMensaje();
    MostrarAviso(QStringLiteral("Proceso terminado"), QString());
    Barra1->ActualizarGrid();
}

// Declining the generated barcode does not stop the save; here only the shop step receives
// NoGrabar and can set it.
void TF09::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (C("CodigoBarras")->Text().trimmed().isEmpty() &&
        Confirmar(QString::fromUtf8("¿Desea que el programa genere automáticamente"), QStringLiteral("el codigo de Barras"),
                  false))
        C("CodigoBarras")->SetText(CodigoBarrasGenerado(C("Codigo")->Ve()));
    TiendaAntesdeGrabar(NoGrabar);
}

void TF09::Barra1OtrosProcesos() {
    // An error thrown while writing the minimums leaves this method before the shop steps run.
    GrabarStockMinimo();
    TiendaOtrosProcesos();
}

// Replaces the article's rows in file 125 with the non-zero minimums of the warehouse work table,
// which must therefore still hold this article's rows. With minimums 5, 0 and 8 for warehouses 1,
// 2 and 3, only 1 and 3 get a row.
void TF09::GrabarStockMinimo() {
    if (!ParametrosActual().SiMultialmacen) return;
    const QString cod = QString::number(C("Codigo")->Ve());
    BorrarRegistrosCondicion(125, QStringLiteral("COD=") + cod);
    db::TTablaMemoria& t = *FicDetalleAlm;
    for (t.First(); !t.Eof(); t.Next()) {
        const double smin = t.Valor(QStringLiteral("SMIN")).toDouble();
        // The old rows are already deleted, so skipping a zero is what removes a minimum the user
        // cleared.
        if (smin == 0) continue;
        const QString alm = QString::number(t.Valor(QStringLiteral("ALM")).toInt());
        // The separator keeps article 1 with warehouse 23 apart from article 12 with warehouse 3.
        const QString clave = cod + QChar(0xFF) + alm;
        // A minimum that cannot be written undoes the whole save. Numbers
        // only: the key cannot hold the separator.
        if (!InsertarRegistro(125, clave) ||
            !ModificarRegistro(125, clave, QStringLiteral("SMIN"), QString::number(smin, 'g', 15)))
            throw db::ErrorBD(QString::fromUtf8("No se ha podido grabar el stock mínimo del almacén ") + alm);
    }
}

// Removes the article's minimums from every warehouse; without the multi-warehouse setting file
// 125 is left untouched, as it is when saving.
void TF09::Barra1Borrar() {
    if (ParametrosActual().SiMultialmacen)
        BorrarRegistrosCondicion(125, QStringLiteral("COD=") + QString::number(C("Codigo")->Ve()));
}

}  // namespace vkt
