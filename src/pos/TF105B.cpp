/*
 * Asks which sale a card refund belongs to and leaves the answer in the end-of-sale window that
 * opened it. The constructor sets that window's EscapeVentana, and here only a confirmed sale
 * found in data file 407 clears it, so closing the dialog in any other way reads as no answer. The
 * code, the date and the label are written before close(), because the dialog deletes itself once
 * closed.
 */
#include "pos/TF105B.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "pos/TF105.h"
#include "pos/TF105A.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

namespace {
using C = CampoFormulario;

// Copies the label's font and changes only the size, so family and weight stay as the other window
// set them.
void EtiquetaOK(TF105A* f, const QString& Texto) {
    f->LabelOK->setText(Texto);
    QFont fuente = f->LabelOK->font();
    fuente.setPointSize(11);
    f->LabelOK->setFont(fuente);
}
}  // namespace

const std::vector<CampoFormulario>& TF105B::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TitIdentificacion", "", 1, -1, TeEtiqueta, Texto, 0, "Identificación de la venta"}.EnPunto(8, 4, 250),
        C{"Serie", "", 1, -1, TeEdit, Texto, 5, "Serie", 0, true, {15, "NOM"}}.EnPunto(8, 28, 50, 80).ConSalida(1).Con(McMayusculas),
        C{"Numero", "", 1, -1, TeEdit, Entero, 6, "Nº Registro", 0, true}.EnPunto(8, 56, 70, 80),
        C{"BotonOK", "", 1, -1, TeBoton, Texto, 0, "Confirmar"}.EnPunto(8, 92, 100),
        C{"BotonCancelar", "", 1, -1, TeBoton, Texto, 0, "Cancelar"}.EnPunto(120, 92, 100),
    };
    return t;
}

TF105B::TF105B(TF105A* f) : TFormulario(f), Final(f) {
    setObjectName(QStringLiteral("F105B"));
    setWindowTitle(QString::fromUtf8("Idenficación de la venta"));
    // The dialog has to be created with new and not be used after it closes, which is why its
    // results live in Final.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(260, 130);
    // The hidden bar takes Enter from field to field.
    Barra1 = CrearBarraLote(this, 260, BotonesBarra{}, [](int) {});
    Barra1->Fichero = 15;
    Barra1->hide();
    Controles = CrearCampos(this, nullptr, Campos());
    Serie = Controles[QStringLiteral("Serie")];
    Numero = Controles[QStringLiteral("Numero")];
    connect(Controles.Boton(QStringLiteral("BotonOK")), &QPushButton::clicked, this, [this] { BotonOKClick(); });
    connect(Controles.Boton(QStringLiteral("BotonCancelar")), &QPushButton::clicked, this,
            [this] { BotonCancelarClick(); });
    // Counts as cancelled until confirmed.
    Final->EscapeVentana = true;
}

void TF105B::BotonCancelarClick() {
    Final->EscapeVentana = true;
    EtiquetaOK(Final, QStringLiteral("Cerrar"));
    close();
}

void TF105B::BotonOKClick() {
    const QString serie = Serie->Text().trimmed();
    // Text that is not a number converts to 0, so an empty and an invalid number are refused
    // alike.
    const int numero = Numero->Valor().toInt();
    if (serie.isEmpty() || numero == 0) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar registro"), QString());
        (serie.isEmpty() ? Serie : Numero)->Foco();
        return;
    }
    // The read leaves the record of file 407 current, and the date handed back below is taken from
    // it.
    TF105* tpv = Final->Tpv;
    // The refunded sale is one of this till's shop and year.
    if (!LeerRegistro4(407, tpv->Tienda->Valor().toInt(), tpv->Ano->Valor().toInt(), serie, numero)) {
        ui::Avisos().Aviso(QStringLiteral("Ese ticket no existe"), QString());
        return;
    }
    Final->EscapeVentana = false;
    // Series A and number 125 give "A.125".
    Final->CodigoDevolucion = serie + QLatin1Char('.') + QString::number(numero);
    // Zeros on the left keep the date eight characters long; a stored 0 would become "00000000".
    Final->FechaDevolucion = QStringLiteral("%1").arg(campo::Ent(407, "FEC"), 8, 10, QLatin1Char('0'));
    EtiquetaOK(Final, QStringLiteral("Validar"));
    close();
}

}  // namespace vkt
