// The five detail lists of a customer: delivery addresses, administrative
// centres, special conditions, the weekday delivery breakdown and the
// service flat fees, each on a detail bar related to the master bar.
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "masters/TF10.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/AyudasDocumento.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

// Where a detail bar and its grid stand on a page, right of the page's
// fields (the narrow one of the flat fees further right): the distance from
// the page's left and the grid's largest size; the upright bar is 38 by 120,
// 4 from its grid.
struct SitioDetalle {
    int Izquierda;
    QSize Rejilla;
};
const SitioDetalle kDetalleDerecha{340, {598, 420}}, kDetalleEstrecho{668, {270, 420}};

// Button 1 deletes the line and 2 starts a new one; the agreements' bar
// shows the delivery notes made on button 3.
const BotonesBarra kBotonesDetalle{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};
// Taken by the bar built with albaranes true, Barra10, whose OnFuncion answers function 3 with
// VerAlbaranesIgualas.
const BotonesBarra kBotonesDetalleAlbaranes{0, 1, 0, 2,
                                            {{1, "Borrado", "Borrar registro"},
                                             {2, "Nuevo", "Insertar nuevo registro"},
                                             {3, "Albaranes", "Ver Albaranes realizados"}}};

// A text value inside a condition: between quotes, its own quotes doubled.
QString Literal(const QString& Texto) { return "'" + QString(Texto).replace("'", "''") + "'"; }

// The name of record Clave of data file Fichero; empty when there is none
// or the file cannot be read.
QString NombreDe(int Fichero, const QVariant& Clave1, const QVariant& Clave2 = QVariant()) {
    try {
        // A default QVariant is invalid and means a key of one part. A second key of 0 is still a
        // valid QVariant, so it is looked up as a pair.
        const bool hay = Clave2.isValid() ? LeerRegistro2(Fichero, Clave1, Clave2) : LeerRegistro1(Fichero, Clave1);
        if (!hay) return QString();
        QVariant v{QString()};
        LeerCampoFichero(Fichero, QStringLiteral("NOM"), v);
        return v.toString().trimmed();
    } catch (const db::ErrorBD&) {
        return QString();
    }
}

// The position gives the field: the control at index m is stored as MES(m + 1), so "Mes1" at index
// 0 goes to MES1. Barra10Borrar relies on this order.
const char* const kMesesIguala[] = {"Mes1", "Mes2", "Mes3", "Mes4", "Mes5", "Mes6",
                                    "Mes7", "Mes8", "Mes9", "Mes10", "Mes11", "Mes12"};
// Monday first; LunesExit takes the first day with a value, so the order decides its result.
const char* const kSemana[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};

}  // namespace

// Makes the five detail bars with their grids, ties them to Barra1 in both directions and prepares
// the hidden lookup for the delivery notes. Cuaderno and Barra1 must exist before the call, and
// EnlazarReglasDetalles needs the bars made here.
void TF10::ConstruirDetalles() {
    struct Columna {
        const char *Campo, *Titulo;
        int Ancho;
    };
    // Each detail bar stands upright at the left of its grid.
    const auto detalle = [this](int numero, int fichero, TiposdeBarra tipo, int pagina, SitioDetalle sitio,
                                std::initializer_list<Columna> columnas, const char* formato, bool albaranes) {
        QWidget* p = Cuaderno->widget(pagina);
        auto* b = new TBarra(p, numero);
        b->Aplicacion = ObtenerAplicacion();
        b->Fichero = fichero;
        b->SetTipoBarra(tipo);
        b->setProperty("Vertical", true);
        b->Botones = LineasBotones(albaranes ? kBotonesDetalleAlbaranes : kBotonesDetalle);
        b->SetConstruir(true);
        b->setFixedSize(38, 120);
        // The way back from detail to master; the way down is set further on, in Barra1's own
        // BarraRelacionada.
        b->BarraRelacionada[1] = Barra1;
        // Asks for a running number in the second key of new lines; Barra8 turns it off again
        // below.
        b->Ultimo = true;
        auto* g = new TTabla(p);
        g->setFixedWidth(sitio.Rejilla.width());
        g->setMaximumHeight(sitio.Rejilla.height());
        ApilarColumnas(p, sitio.Izquierda, 4, {{b}, {g}});
        for (const Columna& c : columnas) g->AnadirColumna(c.Campo, QString::fromUtf8(c.Titulo), c.Ancho);
        // Pairs of a column index, counted from 0, and a format code. In "1,N1,2,M1,3,F,4,F" the
        // code F falls on columns 3 and 4, the two dates. A column inserted before them shifts the
        // indexes, so the string must change with the list.
        g->Columnas = QString::fromLatin1(formato);
        b->SetGrid(g);
        return b;
    };
    Barra2 = detalle(2, 14, Detalle1, 5, kDetalleDerecha,
                     {{"TEX", "Condiciones", 250}, {"DTO", "% Dto.", 60}, {"PRE", "Precio", 70},
                      {"INI", "Fecha Inicial", 80}, {"FIN", "Fecha Final", 80}},
                     "1,N1,2,M1,3,F,4,F", false);
    Barra3 = detalle(3, 22, Detalle2, 3, kDetalleDerecha,
                     {{"COD", "Numero", 60}, {"DES", "Nombre", 220}, {"POS", "C. Postal", 70},
                      {"TEL", "Telefono", 110}, {"FAX", "Nº Fax", 90}},
                     "0,E0,2,E0", false);
    Barra8 = detalle(8, 106, Detalle3, 6, kDetalleDerecha,
                     {{"ART", "Artículo", 60}, {"NOM_9_ART", "Descripción", 150}, {"LUN", "Lunes", 45},
                      {"MAR", "Martes", 45}, {"MIE", "Miércoles", 45}, {"JUE", "Jueves", 45}, {"VIE", "Viernes", 45},
                      {"SAB", "Sábado", 45}, {"DOM", "Domingo", 45}},
                     "2,N1,3,N1,4,N1,5,N1,6,N1,7,N1,8,N1", false);
    // The second key of a breakdown line is the article, chosen by the user:
    // no running number goes into it.
    Barra8->Ultimo = false;
    Barra10 = detalle(10, 116, Detalle4, 7, kDetalleEstrecho,
                      {{"TIT", "Servicio", 110}, {"TOT", "Importe", 60}, {"FECINI", "Fecha Inicio", 70},
                       {"FECFIN", "Fecha Fin", 70}, {"TIPDIA", "Facturación", 70}, {"MES1", "1", 14},
                       {"MES2", "2", 14}, {"MES3", "3", 14}, {"MES4", "4", 14}, {"MES5", "5", 14}, {"MES6", "6", 14},
                       {"MES7", "7", 14}, {"MES8", "8", 14}, {"MES9", "9", 14}, {"MES10", "10", 14},
                       {"MES11", "11", 14}, {"MES12", "12", 14}},
                      "1,M1,2,F,3,F,4,O34", true);
    Barra11 = detalle(11, 135, Detalle5, 4, kDetalleDerecha, {{"ROL", "Rol", 120}, {"CEN", "Nº centro", 90}, {"NOM", "Nombre", 250}},
                      "0,O28", false);
    // The related bars in the order the master reads, saves and deletes them.
    Barra1->BarraRelacionada[1] = Barra2;
    Barra1->BarraRelacionada[2] = Barra3;
    Barra1->BarraRelacionada[3] = Barra8;
    // The index here, not the bar's number, is what the other calls on Barra1 use:
    // InsertarRegistroDetalle(4, ...), AsignarCamposDetalle(4, ...) and FicheroDetalle[4] all mean
    // the flat fees of Barra10.
    Barra1->BarraRelacionada[4] = Barra10;
    Barra1->BarraRelacionada[5] = Barra11;
    Barra1->Ultimo = true;

    // The delivery notes of one flat fee, listed through a hidden lookup.
    VerAlbaranesIgualasConsulta = new TEntradaConsulta(Cuaderno->widget(7));
    VerAlbaranesIgualasConsulta->setObjectName(QStringLiteral("VerAlbaranesIgualas"));
    VerAlbaranesIgualasConsulta->SetTipo(ecEntero);
    VerAlbaranesIgualasConsulta->CampoEntrada1 = QStringLiteral("LIN");
    VerAlbaranesIgualasConsulta->SetTitulo(QStringLiteral("Albaranes de Igualas"));
    VerAlbaranesIgualasConsulta->CamposGrid =
        QString::fromUtf8("LIN(1),ANOMES(100/Mes y Año),ALBTXT(170/Nº Albaran),FEC(100/Fecha)");
    VerAlbaranesIgualasConsulta->hide();
    // Without this module FicTemp gets no table here, which is why VerAlbaranesIgualas and
    // VerAlbaranesIgualasExit test it before use.
    if (Modulos.Igualas) {
        // AALB, SALB and CALB are not among the grid's columns; they travel in the row so that the
        // chosen delivery note can be opened by its key.
        auto tabla = CrearTablaMemoria(QString(), QStringLiteral("I_LIN*,I_ANOMES,I_FEC,S25_ALBTXT,I_AALB,S5_SALB,I_CALB"));
        tabla->SetNombre(QStringLiteral("FicTemp_10"));
        tabla->Open();
        if (TAplicacion* app = ObtenerAplicacion()) {
            // Ownership of the table passes to the application, and FicTemp keeps a plain pointer
            // for use in this form.
            FicTemp = app->AbrirFicheroClientDataSet(std::move(tabla), nFicTemp);
        } else {
            // With no application the form keeps the table alive in propias. The address is taken
            // before the move, which leaves tabla empty.
            FicTemp = tabla.get();
            propias.push_back(std::move(tabla));
        }
        VerAlbaranesIgualasConsulta->FicheroDataSet = FicTemp;
        VerAlbaranesIgualasConsulta->FicheroSalida = nFicTemp;
    }
}

// Hooks the rules of the detail pages to the events of their controls and bars. The bars of
// ConstruirDetalles and the controls in Controles must be there already, since both are
// dereferenced at once.
void TF10::EnlazarReglasDetalles() {
    // Administrative centres.
    Barra11->OnDespuesdeLeer = [this](QObject*) { CentroAnt = Controles["NumeroCentro"]->Text().trimmed(); };
    // Any function button of this bar forgets the last centre, so a number typed afterwards is
    // looked up even if it equals the previous one.
    Barra11->OnFuncion = [this](QObject*, unsigned char) { CentroAnt.clear(); };
    Controles["NumeroCentro"]->OnSalidaconCambio = [this](QObject*) { NumeroCentroSalidaconCambio(); };

    // Special conditions.
    Controles["Articulo"]->OnSalidaconCambio = [this](QObject*) {
        ArticuloSalidaconCambio("Articulo", "CondicionDescuento");
    };
    Controles["Articulo"]->OnExit = [this](QObject*) {
        // The warning changes nothing: the family, subfamily and brand stay in the line, while
        // TextoCondicion names the article alone.
        const bool otros = Controles["Familia"]->Ve() || Controles["Subfamilia"]->Ve() || Controles["Marca"]->Ve();
        if (Controles["Articulo"]->Ve() && otros)
            MostrarAviso(QStringLiteral("las condiciones en familia, sufamilia y marca no seran tomadas"),
                         QStringLiteral("existe condicion en el articulo"));
    };
    // A subfamily is identified by family and subfamily together, so the old one means nothing
    // under another family.
    Controles["Familia"]->OnSalidaconCambio = [this](QObject*) { Controles.Consulta("Subfamilia")->SetVe(0); };
    Controles["Familia"]->OnExit = [this](QObject*) {
        AvisoCondicionProducto("Familia", QString::fromUtf8("La condición de la familia no se tendrá en cuenta."));
    };
    Controles["Subfamilia"]->OnExit = [this](QObject*) {
        AvisoCondicionProducto("Subfamilia", QString::fromUtf8("La condición de la subfamilia no se tendrá en cuenta."));
    };
    Controles["Marca"]->OnExit = [this](QObject*) {
        AvisoCondicionProducto("Marca", QString::fromUtf8("La condición de la marca no se tendrá en cuenta."));
    };
    for (const char* n : {"CondicionDescuento", "CondicionPrecio", "CondicionInicio", "CondicionFinal"})
        Controles[n]->OnExit = [this](QObject*) { AsignarValorCampoOculto(); };
    // A stored line read back is complete: its hidden value follows its data.
    Barra2->OnDespuesdeLeer = [this](QObject*) {
        // Back to zero first, because AsignarValorCampoOculto leaves a nonzero value alone;
        // otherwise the value of the line shown before could stay on this one.
        Controles["Obligatorio"]->SetV(0);
        AsignarValorCampoOculto();
    };

    // Weekday breakdown.
    Controles["ArticuloDetalle3"]->OnSalidaconCambio = [this](QObject*) {
        // The null second argument means that the focus is not moved and the hidden field of the
        // special conditions is not touched.
        ArticuloSalidaconCambio("ArticuloDetalle3", nullptr);
    };
    for (const char* n : kSemana) Controles[n]->OnExit = [this](QObject*) { LunesExit(); };
    // Works out the hidden value from the line just read, without waiting for the user to leave
    // one of the day fields.
    Barra8->OnDespuesdeLeer = [this](QObject*) { LunesExit(); };

    // Service flat fees.
    Controles["Servicio"]->OnSalidaconCambio = [this](QObject*) { ServicioSalidaconCambio(); };
    for (const char* n : {"PrecioIguala", "CantidadIguala"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { PrecioIgualaSalidaconCambio(); };
    Controles.Memoria("DescripcionServicioMemo")->OnExit = [this](QObject*) { DescripcionServicioExit(); };
    Controles["OpcionesFacturacion"]->OnSalidaconCambio = [this](QObject*) { DiaFacturacionSalidaconCambio(); };
    Barra10->OnNuevo = [this](QObject*) {
        // A new line starts with option 0, and the call below then hides the day field, which
        // belongs to option 3.
        Controles["OpcionesFacturacion"]->SetVe(0);
        DiaFacturacionSalidaconCambio();
    };
    Barra10->OnDespuesdeLeer = [this](QObject*) {
        // Sets the visibility directly instead of calling DiaFacturacionSalidaconCambio, which
        // would also move the focus to the day field while the user is just moving through the
        // lines.
        Controles["DiaFacturacion"]->setVisible(Controles["OpcionesFacturacion"]->Ve() == 3);
    };
    Barra10->OnBorrar = [this](QObject*) { Barra10Borrar(); };
    Barra10->OnFuncion = [this](QObject*, unsigned char funcion) {
        if (funcion == 3) VerAlbaranesIgualas();
    };
    Controles["DiaFacturacion"]->hide();
}

// ---- delivery addresses ------------------------------------------------------------------------

void TF10::ConfigurarCentros() {
    // Hides the four address fields and then shows those that apply. Exactly one field ends up
    // with UltimoDetalle: the fax without the EDI module, DireccionReceptor alone when Plataformas
    // is "*", and DireccionPagador when all four are shown. A field added at the end of this page
    // has to take its place in that hand-over.
    const char* const ean[] = {"DireccionComprador", "DireccionReceptor", "DireccionReceptorFactura",
                               "DireccionPagador"};
    for (const char* n : ean) {
        Controles[n]->hide();
        Controles[n]->UltimoDetalle = false;
    }
    Controles["DireccionFax"]->UltimoDetalle = true;
    if (!Modulos.EDI) return;
    Controles["DireccionFax"]->UltimoDetalle = false;
    if (Controles["Plataformas"]->Text() == "*") {
        Controles["DireccionReceptor"]->show();
        Controles["DireccionReceptor"]->UltimoDetalle = true;
        return;
    }
    for (const char* n : ean) Controles[n]->show();
    Controles["DireccionPagador"]->UltimoDetalle = true;
}

// ---- administrative centres ------------------------------------------------------------------------

void TF10::NumeroCentroSalidaconCambio() {
    const QString centro = Controles["NumeroCentro"]->Text().trimmed();
    // An empty number has nothing to look up, and one equal to CentroAnt has already been read or
    // imported, so the question is not repeated.
    if (centro.isEmpty() || centro == CentroAnt) return;
    const QString campos = QStringLiteral("NOM,NOMRES,APE1,APE2,DIR,POS,POB,PRO,PAI,TEL");
    std::unique_ptr<db::TDataSet> ds;
    try {
        // Looks for the same centre number under another customer. For centre L01 and customer 25
        // the two conditions are CEN='L01' and CLI<>25, joined by kSep. The first record found is
        // the one offered.
        ds = AbrirConsultaFichero(135, QStringLiteral("CLI,ROL"), campos,
                                  "CEN=" + Literal(centro) + kSep + "CLI<>" +
                                      QString::number(Controles["Codigo"]->Ve()));
    } catch (const db::ErrorBD&) {
        return;  // nothing to import from
    }
    if (!ds || ds->Eof()) return;
    // The values are copied out first, so the query can be closed before the user is asked and no
    // cursor stays open behind the dialog.
    QHash<QString, QVariant> otro;
    for (const QString& c : campos.split(',')) {
        QVariant v{QString()};
        ValorCampoDataSet(*ds, c, v);
        otro[c] = v;
    }
    CerrarConsulta(ds);
    if (!Confirmar(QStringLiteral("Desea importar los datos del centro de otro cliente"), QString(), false)) return;
    const std::pair<const char*, const char*> destino[] = {
        {"NOM", "CentroNombre"},    {"NOMRES", "CentroResponsable"}, {"APE1", "CentroApellido1"},
        {"APE2", "CentroApellido2"}, {"TEL", "CentroTelefono"},       {"DIR", "CentroDomicilio"},
        {"POS", "CentroPostal"},     {"POB", "CentroPoblacion"},      {"PRO", "CentroProvincia"},
        {"PAI", "CentroPais"}};
    for (auto [campo, control] : destino) {
        TEntrada* e = Controles[control];
        // The control's own type decides the conversion: integer fields take a number, where text
        // that is not numeric becomes 0, and the others take trimmed text.
        if (e->Tipo() == Entero) e->SetVe(otro[campo].toInt());
        else e->SetText(otro[campo].toString().trimmed());
    }
    // Remembered after the import only. When the user declines, CentroAnt keeps its old value and
    // the same number can be offered again.
    CentroAnt = centro;
}

// ---- special conditions ------------------------------------------------------------------------

void TF10::ArticuloSalidaconCambio(const char* Articulo, const char* Siguiente) {
    // Shared by the special conditions and the weekday breakdown; Articulo names the control to
    // check and Siguiente the one that gets the focus next. An inactive article, with NOACT equal
    // to "*", needs the user's consent.
    TEntrada* art = Controles[Articulo];
    const int codigo = art->Ve();
    if (codigo) {
        bool inactivo = false;
        try {
            if (LeerRegistro1(9, codigo)) {
                QVariant v{QString()};
                LeerCampoFichero(9, QStringLiteral("NOACT"), v);
                inactivo = v.toString().trimmed() == QLatin1String("*");
            }
        } catch (const db::ErrorBD& e) {
            // The article stays selected after a read error: inactivo is still false, so the user
            // sees the message and no question follows.
            MostrarAviso(e.Mensaje(), QString());
        }
        if (inactivo && !Confirmar(QString::fromUtf8("El artículo seleccionado no se encuentra activo"),
                                   QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false)) {
            // Refused: the field goes back to 0 and takes the focus, and the return keeps the
            // focus from moving on to the next field.
            art->SetVe(0);
            art->Foco();
            return;
        }
    }
    if (!Siguiente) return;
    if (art->Ve()) Controles[Siguiente]->Foco();
    AsignarValorCampoOculto();
}

// Called when the user leaves the family, subfamily or brand. It warns if an article is set as
// well, and refreshes the hidden fields in either case.
void TF10::AvisoCondicionProducto(const char* Campo, const QString& Mensaje) {
    if (Controles[Campo]->Ve() && Controles["Articulo"]->Ve())
        MostrarAviso(Mensaje, QString::fromUtf8("Existe una condición en el producto"));
    AsignarValorCampoOculto();
}

// Describes what the condition applies to. An article wins over the rest; otherwise the names
// found are joined, so a family Bebidas and a brand Norte without subfamily give "F: Bebidas - M:
// Norte". A code whose name cannot be found adds no piece, and with no piece the text is empty.
QString TF10::TextoCondicion() const {
    const int art = Controles["Articulo"]->Ve();
    if (art) return QStringLiteral("Art: ") + NombreDe(9, art);
    QStringList piezas;
    const int fam = Controles["Familia"]->Ve(), sub = Controles["Subfamilia"]->Ve(), mar = Controles["Marca"]->Ve();
    const auto pieza = [&piezas](const QString& cabeza, const QString& nombre, bool hay) {
        if (hay) piezas << cabeza + nombre;
    };
    if (fam) {
        const QString n = NombreDe(12, fam);
        pieza(QStringLiteral("F: "), n, !n.isEmpty());
    }
    if (sub) {
        // Read with both keys, since a subfamily code alone does not identify the record.
        const QString n = NombreDe(13, fam, sub);
        pieza(QStringLiteral("S.F: "), n, !n.isEmpty());
    }
    if (mar) {
        const QString n = NombreDe(8, mar);
        pieza(QStringLiteral("M: "), n, !n.isEmpty());
    }
    return piezas.join(QStringLiteral(" - "));
}

void TF10::AsignarValorCampoOculto() {
    // The text is refreshed at each call, even when the hidden value below is kept.
    Controles["CondicionTexto"]->SetText(TextoCondicion());
    TEntrada* oculto = Controles["Obligatorio"];
    if (oculto->V() != 0) return;  // once set, the line keeps it
    const double dto = Controles["CondicionDescuento"]->V(), pre = Controles["CondicionPrecio"]->V();
    // The discount comes before the price: 10 % and 4.5 give 10, while 0 % and 4.5 give 4.5. With
    // both at zero the field stays 0 and a later call can still fill it.
    oculto->SetV(dto != 0 ? dto : pre);
}

// ---- weekday breakdown ------------------------------------------------------------------------

void TF10::LunesExit() {
    double valor = 0;
    for (const char* n : kSemana)
        if (Controles[n]->V() != 0) {
            valor = Controles[n]->V();
            break;
        }
    Controles["CampoOcultoDetalle3"]->SetV(valor);
}

// ---- service flat fees ------------------------------------------------------------------------

void TF10::ServicioSalidaconCambio() {
    // Fills the line from the chosen service. Everything is read before the first control is
    // changed, so an unknown service or a read error leaves the line as it was.
    const QString servicio = Controles["Servicio"]->Text().trimmed();
    QVariant tit{QString()}, pre{0.0};
    QString des;
    try {
        if (servicio.isEmpty() || !LeerRegistro1(115, servicio)) return;
        LeerCampoFichero(115, QStringLiteral("TIT"), tit);
        LeerCampoFichero(115, QStringLiteral("PRE"), pre);
        if (Modulos.VentasConMemo) LeerCampoMemo(115, QStringLiteral("DES"), des);
    } catch (const db::ErrorBD&) {
        // A service that cannot be read proposes nothing: the line keeps
        // what the user typed.
        return;
    }
    TMemoria* memo = Controles.Memoria("DescripcionServicioMemo");
    if (Modulos.VentasConMemo) {
        const QString texto = des;
        // A long text fills the memo whole and gives its first line to the description; a blank
        // one is replaced by the title in both places.
        if (!texto.trimmed().isEmpty()) {
            memo->SetText(texto);
            Controles["DescripcionServicio"]->SetText(texto.split('\n').value(0).trimmed());
        } else {
            Controles["DescripcionServicio"]->SetText(tit.toString().trimmed());
            memo->SetText(tit.toString().trimmed());
        }
    } else {
        Controles["DescripcionServicio"]->SetText(tit.toString().trimmed());
    }
    Controles["PrecioIguala"]->SetV(pre.toDouble());
    // A zero quantity would make the total zero, so it becomes 1: a price of 30 then gives a total
    // of 30. A quantity already typed is kept.
    if (Controles["CantidadIguala"]->V() == 0) Controles["CantidadIguala"]->SetV(1);
    // Comes after price and quantity are set, because it multiplies what the two controls hold.
    PrecioIgualaSalidaconCambio();
    // With a price proposed the user goes on to the quantity; without one the price has to be
    // typed first.
    Controles[Controles["PrecioIguala"]->V() != 0 ? "CantidadIguala" : "PrecioIguala"]->Foco();
}

// Recomputes the total from the controls: quantity 2.5 at price 12 gives 30. The result is rounded
// as an amount and then passed to Barra10 as a detail field that has been left.
void TF10::PrecioIgualaSalidaconCambio() {
    TEntrada* total = Controles["TotalIguala"];
    total->SetV(RedondearImporte(Controles["CantidadIguala"]->V() * Controles["PrecioIguala"]->V()));
    Barra10->SalidaCampoDetalle(total, false);
}

// The one-line description follows the first line of the memo that is not blank. If all are blank
// the loop ends without a change and the earlier description stays.
void TF10::DescripcionServicioExit() {
    for (const QString& l : Controles.Memoria("DescripcionServicioMemo")->Lines())
        if (!l.trimmed().isEmpty()) {
            Controles["DescripcionServicio"]->SetText(l.trimmed());
            return;
        }
}

// The day field goes with option 3 alone. It must be visible before it can take the focus, hence
// the order of the two calls.
void TF10::DiaFacturacionSalidaconCambio() {
    const bool dia = Controles["OpcionesFacturacion"]->Ve() == 3;
    Controles["DiaFacturacion"]->setVisible(dia);
    if (dia) Controles["DiaFacturacion"]->Foco();
}

// Answers the deletion of a flat fee. A line without delivery notes goes with no further question;
// with notes the user must confirm, and a refusal rebuilds the line in the detail table from the
// controls.
void TF10::Barra10Borrar() {
    const int cliente = Controles["IgualaCliente"]->Ve(), linea = Controles["IgualaLinea"]->Ve();
    bool albaranada = false;
    try {
        albaranada = ExisteIgualaAlbaranada(cliente, linea, 0);
    } catch (const db::ErrorBD& e) {
        // The delivery notes could not be looked at: the user is told, and
        // asked as if there were some, so no line goes without a question.
        MostrarAviso(e.Mensaje(), QString());
        albaranada = true;
    }
    if (!albaranada) return;
    if (Confirmar(QStringLiteral("El servicio tiene albaranes realizados"), QStringLiteral("Confirma borrarlo"), false))
        return;
    // The line goes back into the customer's flat fees with the values still on screen.
    const QString clave = QString::number(cliente) + kSep + QString::number(linea);
    Barra1->InsertarRegistroDetalle(4, clave);
    // Names and values are matched by position: ten here and ten below in the same order, then
    // twelve months added to both in the loop. A field added to one list needs its value at the
    // same place in the other.
    QStringList campos{"IGU", "TIT", "PRE", "CAN", "TOT", "PAG", "TIPDIA", "DIAFAC", "FECINI", "FECFIN"};
    QStringList valores;
    // Writes a decimal point whatever the locale, with up to 15 significant digits. The default of
    // 6 would turn 1234567.89 into 1.23457e+06 and lose the cents.
    const auto real = [](double v) { return QString::number(v, 'g', 15); };
    valores << Controles["Servicio"]->Text() << Controles["DescripcionServicio"]->Text()
            << real(Controles["PrecioIguala"]->V()) << real(Controles["CantidadIguala"]->V())
            << real(Controles["TotalIguala"]->V()) << QString::number(Controles["FormaPagoIguala"]->Ve())
            << QString::number(Controles["OpcionesFacturacion"]->Ve())
            << QString::number(Controles["DiaFacturacion"]->Ve())
            << QString::number(Controles["FechaInicioIguala"]->Vf())
            << QString::number(Controles["FechaFinIguala"]->Vf());
    for (int m = 0; m < 12; ++m) {
        campos << QStringLiteral("MES%1").arg(m + 1);
        valores << Controles[kMesesIguala[m]]->Text();
    }
    Barra1->AsignarCamposDetalle(4, clave, campos.join(','), valores.join(kSep));
    // The memo is written by itself, as one field with one value, apart from the list joined with
    // kSep.
    Barra1->AsignarCamposDetalle(4, clave, QStringLiteral("DES"),
                                 Controles.Memoria("DescripcionServicioMemo")->Text());
}

// Lists the delivery notes of the flat fee on screen and opens the one chosen. The rows go through
// FicTemp, numbered from 1, and the lookup returns that number.
void TF10::VerAlbaranesIgualas() {
    const int cliente = Controles["IgualaCliente"]->Ve(), linea = Controles["IgualaLinea"]->Ve();
    // Borrowed from Barra1, which keeps the table; it may be null, and then no line counts as
    // existing.
    db::TTablaMemoria* d = Barra1->FicheroDetalle[4].get();
    bool existe = false;
    if (d) {
        // A cursor of its own, with the filter off, searches the whole detail table without moving
        // the one the grid stands on.
        auto c = d->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof() && !existe; c->Next())
            existe = c->Valor(QStringLiteral("COD")).toInt() == cliente && c->Valor(QStringLiteral("LIN")).toInt() == linea;
    }
    if (!existe || !FicTemp) {
        MostrarAviso(QString::fromUtf8("Deberá seleccionar un servicio"), QString());
        return;
    }
    // Emptied before each listing, so the notes of the flat fee seen before do not mix with these.
    FicTemp->Vaciar();
    auto ds = AbrirConsultaFichero(117, QStringLiteral("ANOMES,FEC"), QStringLiteral("AALB,SALB,CALB"),
                                   "CLI=" + QString::number(cliente) + kSep + "LIN=" + QString::number(linea));
    int n = 0;
    for (; ds && !ds->Eof(); ds->Next()) {
        QVariant anomes{0}, fec{0}, aalb{0}, salb{QString()}, calb{0};
        ValorCampoDataSet(*ds, QStringLiteral("ANOMES"), anomes);
        ValorCampoDataSet(*ds, QStringLiteral("FEC"), fec);
        ValorCampoDataSet(*ds, QStringLiteral("AALB"), aalb);
        ValorCampoDataSet(*ds, QStringLiteral("SALB"), salb);
        ValorCampoDataSet(*ds, QStringLiteral("CALB"), calb);
        const QString serie = salb.toString().trimmed();
        // The text column joins the three parts of the note's key: 2024, A and 15 show as
        // "2024.A.15". The parts also go in separately, to open the document later.
        FicTemp->AnadirFila({++n, anomes.toInt(), fec.toInt(),
                             aalb.toString() + "." + serie + "." + calb.toString(), aalb.toInt(), serie, calb.toInt()});
    }
    CerrarConsulta(ds);
    if (n == 0) {
        MostrarAviso(QString::fromUtf8("No existe ningún albaran de servicio"), QString());
        return;
    }
    // Cleared so that closing the list without a choice reads as 0 and not as the row chosen last
    // time.
    VerAlbaranesIgualasConsulta->SetVe(0);
    VerAlbaranesIgualasConsulta->ClickenBoton();
    // Called directly after the lookup, so the choice must already be in the control when
    // ClickenBoton returns.
    VerAlbaranesIgualasExit();
}

void TF10::VerAlbaranesIgualasExit() {
    // Rows are numbered from 1, so 0 means that nothing was chosen.
    const int lin = VerAlbaranesIgualasConsulta->Valor().toInt();
    if (lin == 0 || !FicTemp) return;
    if (!FormularioPermitido(FormularioAlbaranes)) return;
    auto c = FicTemp->ClonarCursor();
    for (c->First(); !c->Eof(); c->Next())
        if (c->Valor(QStringLiteral("LIN")).toInt() == lin) {
            // The number chosen leads back to its row, whose year, series and number open the
            // document; the return ends the search at the first match.
            AbrirFormularioDocumento(FormularioAlbaranes,
                                     {c->Valor(QStringLiteral("AALB")), c->Valor(QStringLiteral("SALB")),
                                      c->Valor(QStringLiteral("CALB"))},
                                     3, parentWidget());
            return;
        }
}

}  // namespace vkt
