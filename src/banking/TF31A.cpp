#include "banking/TF31A.h"

#include <QLabel>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "banking/TF31.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"

namespace vkt {

TF31A::TF31A(QWidget* Propietario) : TFormulario(Propietario) {
    if (auto* f = dynamic_cast<TF31*>(Propietario)) {
        const auto e = [f](const char* n) { return f->Controles[QString::fromLatin1(n)]; };
        Recibo = ClaveRecibo{e("Ano")->Ve(), e("Serie")->Text().trimmed(), e("Factura")->Ve(), e("Recibo")->Ve()};
    }
    Construir();
}

TF31A::TF31A(const ClaveRecibo& Agrupado, QWidget* Propietario) : TFormulario(Propietario), Recibo(Agrupado) {
    Construir();
}

void TF31A::Construir() {
    setObjectName(QStringLiteral("F31A"));
    setWindowTitle(QStringLiteral("Desglose del recibo"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(800, 330);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFixedHeight(24);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(286);
    ApilarFilas(this, {{6, {Label1}, 8, 8}, {6, {Tabla1}, 8, 8}});
    for (auto [campo, titulo, ancho] :
         {std::tuple{"LIN", "", 1}, {"ANO", "Año", 40}, {"SER", "Serie", 54}, {"FAC", "Factura", 48},
          {"COD", "Recibo", 44}, {"CLI", "Cliente", 250}, {"PAG", "Forma Pago", 150}, {"FVTO", "Fecha Vto.", 75},
          {"TOT", "Importe", 80}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Tabla1->Columnas = QStringLiteral("3,E0,4,E0,5,C(10-NOM),6,C(6-NOM),7,F,8,M1");
    Tabla1->AplicarEstilo(Tabla1->Color);
    FicTemporal = trabajo_.Tabla;
    NumFicTemporal = trabajo_.Slot;
    Tabla1->SetDataSet(FicTemporal);
}

TF31A::~TF31A() {
    Tabla1->SetDataSet(nullptr);
}

void TF31A::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    PrimerPaso = true;
    // The invoice number is not part of the title.
    Label1->setText(QString::fromUtf8("Desglose del recibo Nº: ") + QString::number(Recibo.Ano) + '/' + Recibo.Serie +
                    '/' + QString::number(Recibo.Recibo));
    LeerRecibosAgrupados();
}

void TF31A::LeerRecibosAgrupados() {
    try {
        vkt::LeerRecibosAgrupados(*FicTemporal, Recibo);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    Tabla1->Refrescar();
}

}  // namespace vkt
