#include "masters/TF78.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>

#include "controls/Entrada.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"

namespace vkt {

namespace {
constexpr int kFichero = 16;
const char* const kMeses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
const char* const kTitulos[] = {"Pedidos", "Albaranes", "Facturas", "Presupuestos", "Pedidos", "Albaranes", "Facturas"};

QStringList BotonesCierres() {
    QStringList b{"0*", "2*", "0*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar Cierre de movimientos" << "Borrado*Borrar Cierre Movimientos"
      << "Nuevo*Inicializaar pantalla";
    return b;
}

bool AvisoAno(int ano) {
    if (ano == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar el año"), QString());
        return false;
    }
    if (!TF78::EsAnoCierre(ano)) {
        ui::Avisos().Aviso(QString::fromUtf8("El año debe tener cuatro cifras"), QString());
        return false;
    }
    return true;
}
}  // namespace

const std::array<TF78::Clase, 7>& TF78::Clases() {
    static const std::array<Clase, 7> c{{{"PedidosCompra", "NOM"},
                                         {"AlbaranesCompra", "NCOM"},
                                         {"FacturasCompra", "DIR"},
                                         {"PresupuestosVenta", "POB"},
                                         {"PedidosVenta", "PRO"},
                                         {"AlbaranesVenta", "TEL"},
                                         {"FacturasVenta", "FAX"}}};
    return c;
}

bool TF78::EsAnoCierre(int Ano) { return Ano >= 1000 && Ano <= 9999; }

TF78::TF78(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Cierre de Movimientos"));
    resize(620, 420);
    Barra1 = new TBarra(this, 1);
    Barra1->resize(620, 39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = kFichero;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = BotonesCierres();
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;
    Ano = new TEntrada(this);
    Ano->setObjectName("Ano");
    Ano->SetTipo(Entero);
    Ano->SetTitulo(QString::fromUtf8("Año"));
    Ano->SetLongitudEdit(4);
    Ano->Field = "COD";
    Ano->Barra = 1;
    Ano->Obligatorio = true;
    Ano->move(10, 50);
    Barra1->SetCampoClave(1, Ano);
    Barra1->CampoFoco = Ano;

    for (int g = 0; g < 2; ++g) {
        auto* grupo = new QGroupBox(g == 0 ? QStringLiteral("COMPRAS") : QStringLiteral("VENTAS"), this);
        const int filas = g == 0 ? 3 : 4;
        grupo->setGeometry(10, g == 0 ? 85 : 205, 600, 30 + 24 * filas);
        for (int m = 0; m < 12; ++m) (new QLabel(kMeses[m], grupo))->move(110 + m * 40, 16);
        for (int f = 0; f < filas; ++f) {
            const int k = g == 0 ? f : 3 + f;
            (new QLabel(kTitulos[k], grupo))->move(8, 34 + f * 24);
            for (int m = 0; m < 12; ++m) {
                auto* e = new TEntrada(grupo);
                e->setObjectName(QStringLiteral("%1%2").arg(Clases()[size_t(k)].Nombre).arg(m + 1));
                e->SetTipoEntrada(TeCheck);
                e->move(110 + m * 40, 32 + f * 24);
                meses[size_t(k)][size_t(m)] = e;
            }
        }
    }

    Barra1->OnDespuesdeLeer = [this](QObject*) { MostrarCierres(); };
    Barra1->OnNuevo = [this](QObject*) { MostrarCierres(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // The bar's delete never touches the parameter records.
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) {
        if (!AvisoAno(Ano->Ve())) NoBorrar = true;
    };
}

void TF78::FormActivate() {
    if (PrimerPaso) return;
    PrimerPaso = true;
    Ano->SetVe(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
}

void TF78::MostrarCierres() {
    const int ano = Ano->Ve();
    std::array<QString, 7> textos;
    if (EsAnoCierre(ano) && LeerRegistro1(kFichero, ano))
        for (size_t k = 0; k < 7; ++k) {
            QVariant v{QString()};
            LeerCampoFichero(kFichero, Clases()[k].Campo, v);
            textos[k] = v.toString();
        }
    for (size_t k = 0; k < 7; ++k)
        for (int m = 0; m < 12; ++m)
            meses[k][size_t(m)]->SetText(textos[k].mid(m, 1) == "*" ? QStringLiteral("*") : QString());
}

bool TF78::GrabarCierres() {
    const int ano = Ano->Ve();
    if (!AvisoAno(ano)) return false;
    QStringList campos, valores;
    for (size_t k = 0; k < 7; ++k) {
        QString t;
        for (int m = 0; m < 12; ++m) t += meses[k][size_t(m)]->Text() == "*" ? '*' : '-';
        campos << Clases()[k].Campo;
        valores << t;
    }
    const QString clave = QString::number(ano);
    try {
        if (!InsertarRegistro(kFichero, clave)) return false;
        // The seven texts change together.
        return ModificarRegistro(kFichero, clave, campos.join(','), valores.join(QChar(0xFF)));
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
}

void TF78::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    if (GrabarCierres()) Barra1->NuevoMaestro();
}

}  // namespace vkt
