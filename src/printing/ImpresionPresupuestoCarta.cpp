// The letter-style quotation layouts of model 112 (see the header). The
// header and observation steps of the layout without photos are those of
// the designed quotation layout (ImpresionPresupuestoDisenado.cpp); the
// photo layout has its own header step, which leaves the titles of the
// other documents and the background texts as designed.
#include "printing/ImpresionPresupuestoCarta.h"

#include <QSet>
#include <memory>
#include <utility>
#include <vector>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/TextoMemo.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPresupuesto.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

// Prints a quotation in the letter style of model 112, with or without article photos. Two public
// functions differ in one flag and run the same sequence: read the model, read company, customer
// and document records, fill the cover letter if the model has one, then the quotation page, the
// work tables and the footer. The quotation lines go into separate tables for chapters, lines,
// photos and fees, and in parallel into one flat table in print order. The connection objects
// declared first are process-wide and expose those tables to the report engine while the output
// step runs. The tables belong to the run, so the connections have to be emptied before it ends.
TConexionDatos& ConexionPFotM1() {
    static TConexionDatos c;
    return c;
}
TConexionDatos& ConexionPFotD1() {
    static TConexionDatos c;
    return c;
}
TConexionDatos& ConexionPFotD2() {
    static TConexionDatos c;
    return c;
}
TConexionDatos& ConexionPFotImpresion() {
    static TConexionDatos c;
    return c;
}

namespace {

using disenado::Entero;
using disenado::Importe;
using disenado::Numero;
using disenado::TEjecucion;

constexpr int kModeloCarta = 112;
// Joins the conditions of a query filter, so year 2024 and number 7 give "ANO=2024", this
// character, "COD=7".
const QString kSep = QString(QChar(0x00FF));

void Op(int o, const QString& n, const QString& v = QString()) { ImprimirModeloRave(o, n, v, true); }
void Texto(const QString& n, const QString& v) { Op(16, n, v); }
void Memo(const QString& n, const QString& v) { Op(21, n, v); }
// Works by name prefix, so one call reaches every label whose name starts with the text. It has to
// run before those labels are filled, or it would wipe them.
void Vaciar(const QString& prefijo) { Op(7, prefijo); }
// An empty amount stays empty, so a blank cell never shows a lone euro sign.
QString Euros(const QString& v) { return v.isEmpty() ? v : v + QStringLiteral(" €"); }

// The connections are ours: they are named for the models the first time a
// letter prints.
void RegistrarConexiones() {
    // A function-level static runs its initialiser once per process, so later letters skip the
    // registration.
    static const bool hecho = [] {
        const std::pair<const char*, TConexionDatos& (*)()> c[] = {{"ConexionPFotM1", ConexionPFotM1},
                                                                   {"ConexionPFotD1", ConexionPFotD1},
                                                                   {"ConexionPFotD2", ConexionPFotD2},
                                                                   {"ConexionPFotImpresion", ConexionPFotImpresion}};
        // What is registered is a function that reads DataSet when called, not the table of the
        // moment. Tables assigned by later runs are therefore found without registering again.
        // ConexionPFotM2 is not in this list because it is shared with the order model.
        for (const auto& [n, f] : c) RegistrarConexionDatos(QString::fromLatin1(n), [f = f] { return f().DataSet; });
        return true;
    }();
    (void)hecho;
}

// Empties the five connections on leaving the scope, also when the output step throws, so none
// keeps a pointer to a table that is about to be destroyed.
struct GuardaConexiones {
    ~GuardaConexiones() {
        for (TConexionDatos* c : {&ConexionPFotM1(), &ConexionPFotD1(), &ConexionPFotD2(), &ConexionPFotM2(),
                                  &ConexionPFotImpresion()})
            c->DataSet = nullptr;
    }
};

using Valores = std::vector<std::pair<const char*, QVariant>>;

// Creates and opens an empty work table. The caller owns it and has to keep it alive for as long
// as a connection points to it.
std::unique_ptr<db::TTablaMemoria> Tabla(const char* nombre, const char* especificacion) {
    auto t = CrearTablaMemoria(QString::fromLatin1(nombre), QString::fromLatin1(especificacion));
    t->Open();
    return t;
}

// Appends one record from a list of field and value pairs. Empty strings are skipped, leaving the
// field as Append made it, while numbers are written even when they are zero.
void Fila(db::TTablaMemoria& t, const Valores& v) {
    t.Append();
    for (const auto& [campo, valor] : v)
        if (!(valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
            t.SetValor(QString::fromLatin1(campo), valor);
    t.Post();
}

// One run of a letter layout: its records, work tables and counters.
struct TCarta {
    bool Foto = false;
    TEjecucion e;
    // Fotos stays null in the layout without photos; the other four are created in every run that
    // reaches the tables.
    std::unique_ptr<db::TTablaMemoria> Grupos, Fotos, Lineas, Opciones, Impresion;
    // These counters start at 1 with the first row and do not restart at a new chapter, so LIN is
    // unique within its table and keeps print order across the whole quotation.
    int Capitulo = 0, FilaLinea = 0, FilaFoto = 0, FilaImpresion = 0;
    bool ConLinea = false;  // the chapter already has a printed line
    QSet<QPair<int, int>> FotosCapitulo;
    double SumaLineas = 0;

    // Adds a row to the flat print table, numbering it itself. Callers write here right after the
    // matching row of the other table, because the order of the calls is the order on paper.
    void Vista(const Valores& v) {
        Valores r{{"LIN", ++FilaImpresion}};
        r.insert(r.end(), v.begin(), v.end());
        Fila(*Impresion, r);
    }
    // Opens a chapter; rows added afterwards carry its number in GRU, which is what ties lines and
    // photos to it. NOGRU gets "*" when the quotation has lines without a chapter heading, so that
    // the layout can tell an invented chapter from a real one.
    void NuevoCapitulo(const QString& Titulo, bool Implicito) {
        ++Capitulo;
        Fila(*Grupos, {{"GRU", Capitulo}, {"DES", Titulo}, {"NOGRU", Implicito ? QStringLiteral("*") : QString()}});
        Vista({{"CAP", Titulo}});
        ConLinea = false;
    }
    // A blank row holding just its keys, written to both the line table and the print table so
    // that they stay in step.
    void Separacion() {
        Fila(*Lineas, {{"GRU", Capitulo}, {"LIN", ++FilaLinea}});
        Vista({});
    }
};

// With VentasConMemo off the short description is enough. With it on, the text comes from the memo
// DESEXT of the line's own record, turned into plain text without trailing empty lines; if the
// record cannot be read the result is empty, not the short description.
QString DescripcionLinea(int Fichero, const QVariantList& Clave, const QString& Des) {
    if (!ParametrosActual().VentasConMemo) return Des;
    if (!LeerRegistro(Fichero, Clave)) return QString();
    QString memo;
    LeerCampoMemo(Fichero, QStringLiteral("DESEXT"), memo);
    return QuitarLineasFinales(ui::TextoPlanoMemo(memo));
}

// The chapter's discount row: the quotation's whole discount.
void FilaDescuento(TCarta& c) {
    const TDatosPie& p = c.e.Pie;
    if (p.PorDescuento == 0) return;
    // Sets the discount apart from the lines above it. The photo layout does without blank rows,
    // and a chapter without lines needs none.
    if (c.ConLinea && !c.Foto) c.Separacion();
    const QString tot = Euros(Importe(-p.ImpDescuento));
    const QString des = FormatearImporte(p.PorDescuento) + QStringLiteral("% Descuento");
    // The amount is written negative, as text in TOT and as a number in TOTR. It is not added to
    // SumaLineas, so repeating the row in three chapters does not take the discount off three
    // times in TotalesCarta.
    Fila(*c.Lineas, {{"GRU", c.Capitulo}, {"LIN", ++c.FilaLinea}, {"TOT", tot}, {"TOTR", -p.ImpDescuento},
                     {"DESEXT", des}});
    c.Vista({{"DESEXT", des}, {"TOT", tot}});
}

// The photo row of an article, once per chapter.
void FilaFoto(TCarta& c, int Articulo) {
    // The key is the pair of chapter and article: article 12 used twice in chapter 1 gets one
    // photo row there, and another one if it appears in chapter 2.
    if (!c.Foto || Articulo == 0 || c.FotosCapitulo.contains({c.Capitulo, Articulo})) return;
    // The record of file 9 read here is the one the field and memo reads below work on, so this
    // has to come first. An article with any text in ARTMAN gets no photo row.
    if (!LeerRegistro1(9, Articulo) || !cabecera::Texto(9, "ARTMAN").isEmpty()) return;
    c.FotosCapitulo.insert({c.Capitulo, Articulo});
    const TAplicacion& app = AplicacionObligatoria();
    // The name is built from the image folder, the database name and the article, for example
    // "X_ART_12.JPG" for database X and article 12. Without that file the path is emptied but the
    // row is still written, so name and characteristics print without a picture.
    QString ruta = app.RutaImagenes + app.BDatos + QStringLiteral("_ART_") + QString::number(Articulo) +
                   QStringLiteral(".JPG");
    if (!os::ExisteRuta(ruta)) ruta.clear();
    QString nombre = cabecera::Texto(9, "TIT").trimmed();
    if (nombre.isEmpty()) nombre = cabecera::Texto(9, "NOM");
    QString caracteristicas;
    LeerCampoMemo(9, QStringLiteral("DESCAR"), caracteristicas);
    caracteristicas = QuitarLineasFinales(ui::TextoPlanoMemo(caracteristicas));
    Fila(*c.Fotos, {{"GRU", c.Capitulo}, {"LIN", ++c.FilaFoto}, {"ART", QString::number(Articulo)}, {"DES", nombre},
                    {"DESEXT", caracteristicas}, {"RUTA", ruta}});
    c.Vista({{"ART", QString::number(Articulo)},
             {"DESEXT", caracteristicas.isEmpty() ? nombre : nombre + QStringLiteral("\n") + caracteristicas},
             {"RUTA", ruta}});
}

// Walks the quotation lines once and feeds the tables. With a discount and no photos, a heading,
// lines A and B, a second heading and line C give the line rows A, blank, B, blank, discount for
// chapter 1 and C, blank, discount for chapter 2, numbered 1 to 8.
void FilasCapitulos(TCarta& c, int Ano, int Codigo) {
    auto l = AbrirConsultaFichero(
        41, QStringLiteral("ANO,COD,LIN"), QStringLiteral("LIN,CAB,ART,DES,DESEXT,CAN,PRENET,PORDTO,TOT,ARTMAN_9_ART"),
        QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
            .join(kSep));
    // A quotation without lines gets no chapter at all, and so no discount row either.
    if (!l || l->Eof()) {
        CerrarConsulta(l);
        return;
    }
    auto cabeceraCapitulo = [&] { return l->Texto(QStringLiteral("CAB")) == QLatin1String("*"); };
    // Rows need a chapter to belong to, so one is opened before the loop: the first line if it is
    // a heading, which is then consumed, otherwise an untitled implicit one.
    if (cabeceraCapitulo()) {
        c.NuevoCapitulo(l->Texto(QStringLiteral("DES")), false);
        l->Next();
    } else {
        c.NuevoCapitulo(QString(), true);
    }
    for (; !l->Eof(); l->Next()) {
        if (cabeceraCapitulo()) {
            // The discount closes the chapter that is ending, so it has to be written before
            // NuevoCapitulo changes the chapter number and clears ConLinea.
            FilaDescuento(c);
            c.NuevoCapitulo(l->Texto(QStringLiteral("DES")), false);
            continue;
        }
        if (c.ConLinea && !c.Foto) c.Separacion();
        c.ConLinea = true;
        TDatosDetalle d;
        LimpiarDatosDetalle(d);
        d.Articulo = l->Entero(QStringLiteral("ART"));
        d.Precio = l->Real(QStringLiteral("PRENET"));
        d.Cantidad = l->Real(QStringLiteral("CAN"));
        d.Descuento = l->Real(QStringLiteral("PORDTO"));
        d.Importe = l->Real(QStringLiteral("TOT"));
        d.Descripcion = DescripcionLinea(41, {Ano, Codigo, l->Entero(QStringLiteral("LIN"))},
                                         l->Texto(QStringLiteral("DES")));
        const QString art = Entero(d.Articulo), pre = Importe(d.Precio), can = Numero(d.Cantidad),
                      dto = Numero(d.Descuento), tot = Euros(Importe(d.Importe));
        Fila(*c.Lineas, {{"GRU", c.Capitulo},
                         {"LIN", ++c.FilaLinea},
                         {"ART", art},
                         {"PRE", pre},
                         {"CAN", can},
                         {"DTO", dto},
                         {"TOT", tot},
                         {"TOTR", d.Importe},
                         {"DESEXT", d.Descripcion}});
        // Sums the line amounts alone; TotalesCarta takes the discount off this figure once.
        c.SumaLineas += d.Importe;
        c.Vista({{"ART", art}, {"DESEXT", d.Descripcion}, {"CAN", can}, {"PRE", pre}, {"DTO", dto}, {"TOT", tot}});
        FilaFoto(c, d.Articulo);
    }
    FilaDescuento(c);
    CerrarConsulta(l);
}

// Flat fees go to their own table and to the end of the print table. Their amounts are left out of
// SumaLineas and therefore out of the letter's total.
void FilasIgualas(TCarta& c, int Ano, int Codigo) {
    if (!ParametrosActual().SiIgualas) return;
    auto l = AbrirConsultaFichero(
        118, QStringLiteral("ANO,COD,LIN"), QStringLiteral("LIN,IGU,DES,PRE"),
        QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
            .join(kSep));
    int n = 0;
    for (; l && !l->Eof(); l->Next()) {
        TDatosDetalle d;
        LimpiarDatosDetalle(d);
        d.RefProveedor = l->Texto(QStringLiteral("IGU"));
        d.Importe = l->Real(QStringLiteral("PRE"));
        d.Descripcion = DescripcionLinea(118, {Ano, Codigo, l->Entero(QStringLiteral("LIN"))},
                                         l->Texto(QStringLiteral("DES")));
        const QString tot = Euros(Importe(d.Importe));
        Fila(*c.Opciones, {{"LIN", ++n}, {"COD", d.RefProveedor}, {"TOT", tot}, {"DESEXT", d.Descripcion}});
        c.Vista({{"ART", d.RefProveedor}, {"DESEXT", d.Descripcion}, {"TOT", tot}});
    }
    CerrarConsulta(l);
}

void BloquesEmpresaCliente(const TEjecucion& e) {
    AsignarEtiquetasEmpresa(OpcionesFondo{e.Partes.FondoSalvoImpresora, e.Partes.FondoSiempre}, tdPresupuesto,
                            e.Salida, e.Empresa, e.Documento);
    AsignarEtiquetasCliente(e.Cliente);
}

void CabeceraCartaFoto(const TEjecucion& e) {
    BloquesEmpresaCliente(e);
    disenado::EtiquetasNumeroDocumento(e.Documento, QStringLiteral("PROYECTO Nº: "));
    if (e.Documento.Proforma) {
        Vaciar(QStringLiteral("TituloPresupuesto"));
    } else {
        Vaciar(QStringLiteral("TituloProforma"));
        Vaciar(QStringLiteral("TitProforma"));
    }
}

// The cover letter on page "Pagina1".
void Carta(const TCarta& c, const QString& Informe) {
    const TEjecucion& e = c.e;
    const TDatosEmpresa& em = e.Empresa;
    // Selects the letter page, so that the labels below are set on it. Ejecutar selects the
    // quotation page afterwards for the same reason.
    Op(0, Informe, QStringLiteral("Pagina1"));
    BloquesEmpresaCliente(e);
    disenado::EtiquetasNumeroDocumento(e.Documento);
    Texto(QStringLiteral("EtiPobFechaLarga"), em.PoblacionEmpresa + QLatin1Char(',') + FechaTextoLargo(e.Documento.Fecha));
    // Without this record the letter goes out with no body, signer or signature; the footer of
    // contacts is still filled.
    if (LeerRegistro1(16, 1)) {
        QString cuerpo;
        LeerCampoMemo(16, QStringLiteral("DESPRE"), cuerpo);
        Memo(QStringLiteral("MemoCuerpoCarta"), QuitarLineasFinales(ui::TextoPlanoMemo(cuerpo)));
        Texto(QStringLiteral("EtiNombreFirmaPresupuesto"), cabecera::Texto(16, "NOMFIR"));
        const TAplicacion& app = AplicacionObligatoria();
        QString firma = app.RutaImagenes + app.BDatos + QStringLiteral("_FIRPRE_1.JPG");
        // No such file: the picture collapses.
        if (!os::ExisteRuta(firma)) firma = QStringLiteral("JPG");
        try {
            Op(2, QStringLiteral("FirmaPresupuesto"), firma);
        } catch (const db::ErrorBD&) {
            // The letter is printed without the signature.
        }
    }
    Memo(QStringLiteral("MemoPie"),
         QuitarLineasFinales(em.NombreFiscalEmpresa + QLatin1Char(' ') + em.DireccionEmpresa + QLatin1Char(' ') +
                             NumeroConCeros(em.PostalEmpresa, 5) + QStringLiteral(", ") + em.PoblacionEmpresa +
                             QStringLiteral(" • Tfn: ") + em.TelefonoEmpresa + QStringLiteral(" / Fax: ") +
                             em.FaxEmpresa + QStringLiteral(" • ") + em.WebEmpresa + QStringLiteral(" • ") +
                             em.MailEmpresa));
}

// What our model shows at the foot of the quotation, where the report adds
// up the chapter lines: their sum, the discount once and the total.
void TotalesCarta(const TCarta& c) {
    // With lines adding up to 1000 and a 10% discount of 100, the labels show 1000, -100 and 900.
    const TDatosPie& p = c.e.Pie;
    Texto(QStringLiteral("EtiSumaCapitulos"), Euros(Importe(c.SumaLineas)));
    // The percentage decides: when it is zero the discount amount is ignored, as FilaDescuento
    // does, so the total agrees with the rows printed.
    const double descuento = p.PorDescuento != 0 ? p.ImpDescuento : 0;
    if (p.PorDescuento != 0) {
        Texto(QStringLiteral("EtiTxtDescuentoCarta"), FormatearImporte(p.PorDescuento) + QStringLiteral("% Descuento"));
        Texto(QStringLiteral("EtiDescuentoCarta"), Euros(Importe(-descuento)));
    }
    Texto(QStringLiteral("EtiTotalCarta"), Euros(ImporteTexto(true, c.SumaLineas - descuento)));
}

void Ejecutar(TCarta& c, int Ano, int Codigo, const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    TEjecucion& e = c.e;
    const QString informe = c.Foto ? QStringLiteral("PresupuestoFoto") : QStringLiteral("PresupuestoSinFoto");
    if (!CargarInformeRave(kModeloCarta)) return;
    const report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(kModeloCarta)));
    const report::TInformeModelo* modelo = nullptr;
    // The pointer refers to an element inside proyecto, which therefore has to outlive its use
    // further down.
    for (const report::TInformeModelo& i : proyecto.Informes)
        if (i.Nombre == informe) {
            modelo = &i;
            break;
        }
    if (!modelo) return;
    // The cover letter when the model's layout code declares one; the
    // layout numbers are those of the report printed.
    bool preimpreso = false, fotos = false, conCarta = false;
    OpcionesCodigoModelo(proyecto.Codigo, preimpreso, fotos, conCarta);
    DescomponerCodigo(modelo->Codigo, e.Partes);
    // A layout that is not fixed needs the number of detail lines and the description width;
    // lacking either, the user is told and nothing prints.
    if (!e.Partes.Fijo && e.Partes.LineasDetalle == 0) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado el nº de Lineas de detalle del impreso"), QString());
        return;
    }
    if (!e.Partes.Fijo && e.Partes.CaracteresDescripcion == 0) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"), QString());
        return;
    }
    // Labels starting with "Eti" are emptied before any is filled, so those this quotation does
    // not set print blank instead of their design text.
    Op(0, informe);
    Vaciar(QStringLiteral("Eti"));
    e.Informe = informe;

    LeerDatosEmpresa(e.Empresa);
    LeerDatosCliente(tdPresupuesto, 0, Ano, QString(), Codigo, e.Cliente);
    // Needs the description width taken from the layout code above, and fills Documento and Pie,
    // which the letter, the discount rows and the totals read later.
    DatosImpresionDocumento(tdPresupuesto, 0, Ano, QString(), Codigo, e.Partes.CaracteresDescripcion, e.Documento,
                            e.Pie);

    QStringList paginas;
    if (conCarta) {
        Carta(c, informe);
        paginas << QStringLiteral("Pagina1");
    }
    // The quotation is on "Pagina2", except in the photo layout without a letter, where it is
    // "Pagina1". With a letter the page list is "Pagina1,Pagina2"; without photos or letter it is
    // just "Pagina2".
    const QString pagina = !c.Foto || conCarta ? QStringLiteral("Pagina2") : QStringLiteral("Pagina1");
    Op(0, informe, pagina);
    paginas << pagina;
    if (const report::TPagina* pg = modelo->Pagina(pagina))
        for (const report::TElemento& el : pg->Elementos) e.Pagina.Componentes.push_back({el.Nombre, el.Tipo, el.Texto});
    if (c.Foto)
        CabeceraCartaFoto(e);
    else
        CabeceraCartaPresupuesto(e);

    c.Grupos = Tabla("FicGrupoImpPre", "I_GRU*,S100_DES,S1_NOGRU");
    c.Lineas = Tabla("FicGrupoImpPreDet2",
                     "I_GRU*,I_LIN*,S10_ART,S100_DES,S12_PRE,S10_CAN,S10_DTO,S13_TOT,M_DESEXT,R_TOTR");
    c.Opciones = Tabla("FicOpcionesImpPre", "I_LIN*,S10_COD,S12_PRE,S10_CAN,S13_TOT,M_DESEXT");
    if (c.Foto) c.Fotos = Tabla("FicGrupoImpPreDet1", "I_GRU*,I_LIN*,S10_ART,S100_DES,M_DESEXT,S200_RUTA");
    c.Impresion = Tabla("FicImpresionCarta",
                        "I_LIN*,S100_CAP,S10_ART,M_DESEXT,S10_CAN,S12_PRE,S10_DTO,S13_TOT,S200_RUTA");
    FilasCapitulos(c, Ano, Codigo);
    if (LeerRegistro2(40, Ano, Codigo) && cabecera::Texto(40, "NIMPT") == QLatin1String("*"))
        Op(23, QStringLiteral("BandaPieDetalle"));
    // Has to follow FilasCapitulos, since the print table keeps the order in which rows are added.
    FilasIgualas(c, Ano, Codigo);
    PieCartaPresupuesto(e.Pie);
    TotalesCarta(c);

    RegistrarConexiones();
    // Declared before the connections are set, so every way out from here empties them. The tables
    // live in the caller's TCarta and are destroyed later.
    GuardaConexiones guarda;
    // Appending leaves each table on its last record, so they are moved back to the first before
    // the report reads them. The photo table may be null.
    for (db::TTablaMemoria* t : {c.Grupos.get(), c.Fotos.get(), c.Lineas.get(), c.Opciones.get(), c.Impresion.get()})
        if (t) t->First();
    ConexionPFotM1().DataSet = c.Grupos.get();
    ConexionPFotD1().DataSet = c.Fotos.get();
    ConexionPFotD2().DataSet = c.Lineas.get();
    ConexionPFotM2().DataSet = c.Opciones.get();
    ConexionPFotImpresion().DataSet = c.Impresion.get();
    SalidaPresupuesto(informe, paginas.join(QLatin1Char(',')), e.Salida, Ano, Codigo, Mail, Asunto, Mensaje);
}

void Imprimir(bool Foto, int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
              const QString& Mensaje) {
    try {
        // A new record for each run, so counters, photo set and sum start from zero. It lives
        // inside the try block, and its tables are gone before the message appears.
        TCarta c;
        c.Foto = Foto;
        c.e.Tipo = tdPresupuesto;
        c.e.Salida = Salida;
        Ejecutar(c, Ano, Codigo, Mail, Asunto, Mensaje);
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el presupuesto"), x.Mensaje());
    }
}

}  // namespace

void ImprimirPresupuestoCarta(int Ano, int Codigo, bool /*SinIva*/, report::Salida Salida, const QString& Mail,
                              const QString& Asunto, const QString& Mensaje) {
    Imprimir(false, Ano, Codigo, Salida, Mail, Asunto, Mensaje);
}

void ImprimirPresupuestoCartaFoto(int Ano, int Codigo, bool /*SinIva*/, report::Salida Salida, const QString& Mail,
                                  const QString& Asunto, const QString& Mensaje) {
    Imprimir(true, Ano, Codigo, Salida, Mail, Asunto, Mensaje);
}

}  // namespace vkt
