/*
 * Keeps, for one four-digit year, which months of seven document kinds are closed, as one
 * twelve-character text per kind in the year's record. Clases() ties each kind to its field and to
 * the name its check boxes start with; Campos() makes the boxes from it and the constructor
 * gathers them in meses, which loading and saving walk in the same order. A year read by the bar
 * goes through MostrarCierres to PonerMeses; button 1 goes through Barra1Funcion to GrabarCierres.
 * The first show puts the current year and has the bar treat it as typed.
 */
#include "masters/TF78.h"

#include <QDate>
#include <deque>
#include <string>
#include <QGroupBox>
#include <QLabel>

#include "controls/Entrada.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"

namespace vkt {

namespace {
constexpr int kFichero = 16;
const char* const kMeses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
// These captions run parallel to Clases(): entries 0 to 2 are purchases and 3 to 6 sales, which is
// why "Pedidos", "Albaranes" and "Facturas" appear twice.
const char* const kTitulos[] = {"Pedidos", "Albaranes", "Facturas", "Presupuestos", "Pedidos", "Albaranes", "Facturas"};

const BotonesBarra kBotonesCierres{0, 2, 0, 3,
                                   {{1, "Diskette", "Grabar Cierre de movimientos"},
                                    {2, "Borrado", "Borrar Cierre Movimientos"},
                                    {3, "Nuevo", "Inicializaar pantalla"}}};

// Saving and deleting share this check. Zero is tested first so that an empty year gets its own
// message; 24, for instance, gets the one about four digits.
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

// The order is a contract: the first three go to the purchases group and the other four to sales,
// and kTitulos and Mes(k) count the same way. FacturasVenta is entry 6 here and kind 7 for Mes.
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

const std::vector<CampoFormulario>& TF78::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        using C = CampoFormulario;
        // The generated names live as long as the table.
        static std::deque<std::string> nombres;
        // A deque does not move its elements when it grows at the end, so the pointers handed out
        // stay valid; in a vector, growth would leave them dangling.
        const auto nombre = [](const QString& n) { return nombres.emplace_back(n.toStdString()).c_str(); };
        std::vector<C> r{C{"Ano", "COD", 1, -1, TeEdit, Entero, 4, "Año", 1, true}.EnPunto(10, 50, 0, 50)};
        // In each group (page -2 purchases, -3 sales): the month headings,
        // and for each kind its caption and a check box per month.
        for (int g = 0; g < 2; ++g) {
            const int pagina = -2 - g;
            // Headings and check boxes use the same step of 40 from 110, so January stands at 110
            // and December at 550 in both.
            for (int m = 0; m < 12; ++m)
                r.push_back(C{nombre(QStringLiteral("TituloMes%1_%2").arg(m + 1).arg(g)), "", 0, pagina, TeEtiqueta,
                              Texto, 0, kMeses[m]}
                                .EnPunto(110 + m * 40, 13));
            const int filas = g == 0 ? 3 : 4;
            for (int f = 0; f < filas; ++f) {
                // Turns a row of a group into the index in Clases(): row 2 of sales gives 3 + 2 =
                // 5, AlbaranesVenta, whose March box is then named "AlbaranesVenta3".
                const size_t k = size_t(g == 0 ? f : 3 + f);
                r.push_back(C{nombre(QStringLiteral("Titulo%1").arg(Clases()[k].Nombre)), "", 0, pagina, TeEtiqueta,
                              Texto, 0, kTitulos[k]}
                                .EnPunto(8, 31 + f * 24));
                for (int m = 0; m < 12; ++m)
                    r.push_back(C{nombre(QStringLiteral("%1%2").arg(Clases()[k].Nombre).arg(m + 1)), "", 0, pagina,
                                  TeCheck, Texto, 0, ""}
                                    .EnPunto(110 + m * 40, 32 + f * 24));
            }
        }
        return r;
    }();
    return t;
}

bool TF78::EsAnoCierre(int Ano) { return Ano >= 1000 && Ano <= 9999; }

TF78::TF78(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Cierre de Movimientos"));
    resize(620, 420);
    Barra1 = new TBarra(this, 1);
    Barra1->resize(620, 39);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = kFichero;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesCierres);
    Barra1->SetConstruir(true);
    // The year is typed: a new screen proposes none (the file's next key
    // would be no year).
    Barra1->Ultimo = false;
    // The two groups of document kinds, the rows of the table inside them.
    auto* compras = new QGroupBox(QStringLiteral("COMPRAS"), this);
    compras->setFixedHeight(102);
    auto* ventas = new QGroupBox(QStringLiteral("VENTAS"), this);
    // Sales has one row more than purchases, hence the extra 24 in height.
    ventas->setFixedHeight(126);
    // The year stands by its own point between the bar and the groups.
    ApilarFilas(this, {{0, {Barra1}}, {46, {compras}, 10, 10}, {18, {ventas}, 10, 10}});
    Controles = CrearCampos(this, nullptr, Campos(), {compras, ventas});
    Ano = Controles["Ano"];
    for (size_t k = 0; k < 7; ++k)
        for (int m = 0; m < 12; ++m)
            meses[k][size_t(m)] = Controles[QStringLiteral("%1%2").arg(Clases()[k].Nombre).arg(m + 1)];
    Barra1->SetCampoClave(1, Ano);
    Barra1->CampoFoco = Ano;

    Barra1->OnDespuesdeLeer = [this](QObject*) { MostrarCierres(); };
    // A new screen waits for a year: every month of every kind open.
    Barra1->OnNuevo = [this](QObject*) { PonerMeses({}); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // The bar's delete never touches the parameter records.
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) {
        if (!AvisoAno(Ano->Ve())) NoBorrar = true;
    };
}

void TF78::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) FormActivate();
}

// PrimerPaso turns true at the first activation, so showing the form again later keeps the year
// and the ticks on screen.
void TF78::FormActivate() {
    if (PrimerPaso) return;
    PrimerPaso = true;
    Ano->SetVe(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
}

// The seven texts start empty and stay so when the year is out of range or has no record;
// PonerMeses then clears the boxes instead of leaving the ticks of the year shown before.
void TF78::MostrarCierres() {
    const int ano = Ano->Ve();
    std::array<QString, 7> textos;
    if (EsAnoCierre(ano) && LeerRegistro1(kFichero, ano))
        for (size_t k = 0; k < 7; ++k) {
            QVariant v{QString()};
            LeerCampoFichero(kFichero, Clases()[k].Campo, v);
            textos[k] = v.toString();
        }
    PonerMeses(textos);
}

// Position m of a text is month m + 1: "*--*" ticks January and April. Past the end of a text
// mid() gives an empty string, so a short or empty one leaves the remaining months open.
void TF78::PonerMeses(const std::array<QString, 7>& Textos) {
    for (size_t k = 0; k < 7; ++k)
        for (int m = 0; m < 12; ++m)
            meses[k][size_t(m)]->SetText(Textos[k].mid(m, 1) == "*" ? QStringLiteral("*") : QString());
}

bool TF78::GrabarCierres() {
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return false;
    const int ano = Ano->Ve();
    if (!AvisoAno(ano)) return false;
    QStringList campos, valores;
    for (size_t k = 0; k < 7; ++k) {
        QString t;
        // The text has twelve characters whatever is ticked, so that positions keep meaning
        // months: January and March give "*-*---------".
        for (int m = 0; m < 12; ++m) t += meses[k][size_t(m)]->Text() == "*" ? '*' : '-';
        campos << Clases()[k].Campo;
        valores << t;
    }
    const QString clave = QString::number(ano);
    try {
        // The record has to exist before its fields can be changed, and a year closed for the
        // first time has none.
        if (!InsertarRegistro(kFichero, clave)) return false;
        // The seven texts change together; masks of "*" and "-", the values
        // cannot hold the separator.
        return ModificarRegistro(kFichero, clave, campos.join(','), valores.join(QChar(0xFF)));
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
}

void TF78::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    // The screen is cleared only after a successful save; after a refusal or an error the ticks
    // stay, ready for another try.
    if (GrabarCierres()) Barra1->NuevoMaestro();
}

}  // namespace vkt
