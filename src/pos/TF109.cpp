#include "pos/TF109.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <map>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "pos/CamposCierre.h"
#include "pos/CierreCaja.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }

// The rows of one list of the closing, in order of first appearance.
struct Entrada {
    QString Codigo;
    QString Nombre;
    double Importe = 0;
    int Numero = 0;
};

Entrada& Buscar(std::vector<Entrada>& v, const QString& Codigo, const std::function<QString()>& Nombre) {
    for (Entrada& e : v)
        if (e.Codigo == Codigo) return e;
    v.push_back({Codigo, Nombre ? Nombre() : QString(), 0, 0});
    return v.back();
}


}  // namespace

const std::vector<CampoFormulario>& TF109::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = [] {
        // Left: the closing, then the bounds and the details of the report
        // (not stored: no bar clears them when it reads or starts a
        // closing); right: the count of the drawer.
        std::vector<CampoFormulario> v;
        FilasCabeceraCierre(v);
        v.insert(v.end(), {
            C{"EtiAcotaciones", "", 0, 0, TeEtiqueta, Texto, 0, "Acotaciones"}.En(6, 8, 200).EnGrupo("GrupoAcotaciones"),
            C{"FechaAcotacionIni", "", 0, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(7, 16, 90, 100).EnGrupo("GrupoAcotaciones"),
            C{"FechaAcotacionFin", "", 0, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(8, 16, 90, 100).EnGrupo("GrupoAcotaciones"),
            C{"EtiDetallar", "", 0, 0, TeEtiqueta, Texto, 0, "Detallar"}.En(10, 8, 200).EnGrupo("GrupoDetallar"),
        });
        FilasDetallesCierre(v, 11, "GrupoDetallar");
        FilasRecuentoCierre(v);
        return v;
    }();
    return t;
}

TF109::TF109(QWidget* padre) : TFormularioCierreCaja(Campos(), padre) {
    Controles.Exigir({"FechaAcotacionIni", "FechaAcotacionFin"});
    static const int kBilletes[7] = {500, 200, 100, 50, 20, 10, 5};
    for (int i = 0; i < 7; ++i)
        Controles["E" + Ent(i + 1)]->setToolTip(QString::fromUtf8("Billetes de %1 €.").arg(kBilletes[i]));
    Controles["E8"]->setToolTip(QString::fromUtf8("Monedas de 2 €."));
    Controles["E9"]->setToolTip(QString::fromUtf8("Monedas de 1 €."));

    FicSimulacion = CrearTablaMemoria(QStringLiteral("FicSimulacion_109"),
                                      QStringLiteral("I_LIN*,S100_TEXTO,R_IMP,R_IMP2,I_NUM"));
    FicSimulacion->Open();
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}LIN{5}Codigo{7}5000{9}2"), QStringLiteral("{1}1{4}TEXTO{7}5{9}1"),
                                     QStringLiteral("{1}1{4}IMP2{7}340{8}99{9}14"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}450{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas.{7}650{8}99{9}2")};
    Informe2->Cabecera = QStringList{QStringLiteral("{1}1{4}FEC{5}Fecha{7}2000{9}2"), QStringLiteral("{1}1{4}LIN{5}Linea{7}2000{9}2"),
                                     QStringLiteral("{1}1{4}TEXTO{7}1{9}1"), QStringLiteral("{1}1{4}IMP2{7}300{8}99{9}14"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}400{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas{7}550{8}99{9}2")};
}

TF109::~TF109() = default;

bool TF109::ComprobarAgrupacion() {
    TAplicacion* app = ObtenerAplicacion();
    const bool contabilidad = app && app->ExisteAplicacion[8];
    return ParametrosActual().ImporteMaximoAgrupacion != 0 || !contabilidad ||
           ui::Avisos().Confirmar(
               QString::fromUtf8("No se ha indicado en parámetros un importe máximo de agrupación de Facturas Simplificadas"),
               QString::fromUtf8("¿Desea continuar? (la contabilización sera un asiento por tiquet)"), false);
}

QString TF109::ContrasenaCierre() const { return ParametrosActual().ContrasenaCierre; }

double TF109::ImporteLimite() const {
    TAplicacion* app = ObtenerAplicacion();
    return LimiteAgrupacion(ParametrosActual().ImporteMaximoAgrupacion, app && app->ExisteAplicacion[8]);
}

// ---------------------------------------------------------------------------
// The closing computation

void TF109::GenerarCierre(bool Simulacion) {
    const RParametrosActual& p = ParametrosActual();
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    const int desde = Controles["FechaAcotacionIni"]->Valor().toInt();
    const int hasta = Controles["FechaAcotacionFin"]->Valor().toInt();
    const auto marcado = [this](const char* n) { return Controles[n]->Text().trimmed() == QLatin1String("*"); };
    const bool conFormas = marcado("FormasPago"), conFamilias = marcado("Familias"),
               conVendedores = marcado("Vendedores"), conSalidas = marcado("EspecificarSalidas"),
               conDevoluciones = marcado("EspecificarDevoluciones"), conVales = marcado("EspecificarVales");

    AbrirMensaje(QStringLiteral("Generando cierre"), false);
    struct Cerrar {
        ~Cerrar() { CerrarMensaje(); }
    } cerrar;
    LineasCierre lineas(tienda, fecha, Simulacion ? FicSimulacion.get() : nullptr);
    SellosCierre sellos(tienda, fecha);

    QStringList series;
    if (p.SiMultiTienda && p.IncluirCobroEnCierre) {
        auto q = AbrirConsultaFichero(134, QStringLiteral("COD,SER"), QStringLiteral("SER"),
                                      QStringLiteral("COD=") + Ent(tienda));
        for (; q && !q->Eof(); q->Next()) series << q->Valor(QStringLiteral("SER")).toString().trimmed();
        CerrarConsulta(q);
    }

    double cierre = 0;
    int fechaApertura = 0;
    if (Simulacion) {
        cierre = Controles["ImporteEuros"]->Valor().toDouble();
        fechaApertura = Controles["FechaApertura"]->Valor().toInt();
    } else if (LeerRegistro2(412, tienda, fecha)) {
        cierre = campo::Rea(412, "IMP");
        fechaApertura = campo::Ent(412, "FECAPE");
    }
    double apertura = 0;
    if (LeerRegistro2(410, tienda, fechaApertura)) {
        apertura = campo::Rea(410, "IMP");
        sellos.Apertura(fechaApertura);
    }

    QStringList acotado;
    const auto cotas = [&](const char* campo) {
        QStringList c;
        if (desde != 0) c << QString::fromLatin1(campo) + QStringLiteral(">=") + Ent(desde);
        if (hasta != 0) c << QString::fromLatin1(campo) + QStringLiteral("<=") + Ent(hasta);
        return c;
    };
    const QString abierto = QStringLiteral("(CIE=0 OR CIE IS NULL)");

    // Withdrawals.
    double salidas = 0;
    int nSalidas = 0;
    std::vector<Entrada> detalleSalidas;
    {
        auto q = AbrirConsultaFichero(411, QStringLiteral("TIE,COD"), QStringLiteral("COD,CIE,IMP,RAZ"),
                                      Juntar(QStringList{abierto, QStringLiteral("TIE=") + Ent(tienda)} + cotas("FEC")),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const double imp = q->Valor(QStringLiteral("IMP")).toDouble();
            ++nSalidas;
            salidas = RedondearImporte(salidas + imp);
            detalleSalidas.push_back({QString(), q->Valor(QStringLiteral("RAZ")).toString().trimmed(), imp, 0});
            sellos.Salida(q->Valor(QStringLiteral("COD")).toInt());
        }
        CerrarConsulta(q);
    }

    // Tickets.
    double ventas = 0, devoluciones = 0, cajaSimp = 0, cajaFac = 0, emitidos = 0, recogidos = 0, sinFamilia = 0,
           sinVendedor = 0;
    int nTiques = 0, nDevoluciones = 0, nSimp = 0, nFac = 0, lineasSinFamilia = 0, tiquesSinVendedor = 0;
    std::vector<Entrada> detalleDevoluciones, formas, familias, vendedores, valesEmitidos, valesRecogidos;
    // The payment methods as read once per run.
    struct FormaPago {
        bool Existe = false;
        QString Nombre;
        int Caja = 0;
    };
    std::map<int, FormaPago> formasLeidas;
    const auto formaPago = [&](int pag) -> const FormaPago& {
        auto i = formasLeidas.find(pag);
        if (i != formasLeidas.end()) return i->second;
        FormaPago f;
        if (LeerRegistro1(6, pag)) f = {true, campo::Txt(6, "NOM"), campo::Ent(6, "CAJ")};
        return formasLeidas.emplace(pag, f).first->second;
    };
    const auto anadirForma = [&](int pag, double importe, const std::function<QString()>& nombre) {
        Entrada& e = Buscar(formas, Ent(pag), nombre);
        e.Importe += importe;
        ++e.Numero;
    };
    {
        auto q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("ANO,SER,COD,PAG,VEN,TOT,FEC,HOR,IMP1,PAG1,IMP2,PAG2,IMP3,PAG3,AVALE,SVALE,CVALE,IVALE,AVALP,"
                           "SVALP,CVALP,IVALP,DOCEMI,NOM_409_VEN"),
            Juntar(QStringList{QStringLiteral("TIE=") + Ent(tienda), abierto} + cotas("FEC")), ocCargarTodo);
        // The lines of these tickets, read in one pass per year and series
        // over the range of their numbers, in key order.
        struct LineaFamilia {
            double Neto = 0;
            QString Familia;
        };
        QHash<QString, std::vector<LineaFamilia>> lineasTique;
        const auto claveTique = [](int ano, const QString& ser, int cod) {
            return Ent(ano) + kSep + ser + kSep + Ent(cod);
        };
        if (conFamilias && q) {
            std::map<std::pair<int, QString>, std::pair<int, int>> rangos;
            for (q->First(); !q->Eof(); q->Next()) {
                const int cod = q->Valor(QStringLiteral("COD")).toInt();
                auto [i, nuevo] = rangos.try_emplace({q->Valor(QStringLiteral("ANO")).toInt(),
                                                      q->Valor(QStringLiteral("SER")).toString().trimmed()},
                                                     cod, cod);
                if (!nuevo) i->second = {std::min(i->second.first, cod), std::max(i->second.second, cod)};
            }
            q->First();
            for (const auto& [serie, rango] : rangos) {
                auto l = AbrirConsultaFichero(
                    408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("ANO,SER,COD,NETLIN,ART,FAM_9_ART"),
                    Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("ANO=") + Ent(serie.first),
                            QStringLiteral("SER=") + TextoCondicion(serie.second),
                            QStringLiteral("COD>=") + Ent(rango.first), QStringLiteral("COD<=") + Ent(rango.second)}));
                for (; l && !l->Eof(); l->Next())
                    lineasTique[claveTique(serie.first, serie.second, l->Valor(QStringLiteral("COD")).toInt())].push_back(
                        {l->Valor(QStringLiteral("NETLIN")).toDouble(),
                         l->Valor(QStringLiteral("FAM_9_ART")).toString().trimmed()});
                CerrarConsulta(l);
            }
        }
        QSet<QString> familiasInexistentes;
        for (; q && !q->Eof(); q->Next()) {
            const auto v = [&](const char* c) { return q->Valor(QString::fromLatin1(c)); };
            const int ano = v("ANO").toInt(), cod = v("COD").toInt();
            const QString ser = v("SER").toString().trimmed();
            ActualizarMensaje(FechaTexto(v("FEC").toInt()) + QStringLiteral(" - ") + MinutosHoraTexto(v("HOR").toInt()) +
                              QLatin1Char('h'));
            const double tot = v("TOT").toDouble();
            const bool factura = v("DOCEMI").toInt() == 2;
            ventas += tot;
            ++nTiques;
            sellos.Tique(ano, ser, cod);
            double resto = tot;
            if (tot < 0) {
                devoluciones += tot;
                ++nDevoluciones;
                if (conDevoluciones)
                    detalleDevoluciones.push_back(
                        {QString(), (factura ? QStringLiteral("Factura ") : QStringLiteral("Fac simp. ")) + ser + '.' + Ent(cod),
                         tot, 0});
            }
            if (p.SiVales) {
                if (v("CVALE").toInt() != 0) {
                    valesEmitidos.push_back({QString(), Ent(v("AVALE").toInt()) + '.' + v("SVALE").toString().trimmed() + '.' +
                                                            Ent(v("CVALE").toInt()),
                                             v("IVALE").toDouble(), 0});
                    emitidos = RedondearImporte(emitidos + v("IVALE").toDouble());
                }
                if (v("CVALP").toInt() != 0) {
                    valesRecogidos.push_back({QString(), Ent(v("AVALP").toInt()) + '.' + v("SVALP").toString().trimmed() + '.' +
                                                             Ent(v("CVALP").toInt()),
                                              v("IVALP").toDouble(), 0});
                    resto = RedondearImporte(resto - v("IVALP").toDouble());
                    recogidos = RedondearImporte(recogidos + v("IVALP").toDouble());
                }
            }
            for (int k = 1; k <= 3; ++k) {
                const double imp = q->Valor("IMP" + Ent(k)).toDouble();
                const int pag = q->Valor("PAG" + Ent(k)).toInt();
                if (imp == 0 || pag == 0) continue;
                const double importe = ImporteFormaPagoTique(imp, tot, resto);
                const FormaPago& forma = formaPago(pag);
                if (!forma.Existe) continue;
                const QString nombre = forma.Nombre;
                if (forma.Caja == 1) {
                    if (factura) {
                        cajaFac += importe;
                        ++nFac;
                    } else {
                        cajaSimp += importe;
                        ++nSimp;
                    }
                }
                resto = RedondearImporte(resto - importe);
                anadirForma(pag, importe, [&] { return nombre; });
            }
            if (conFamilias) {
                for (const LineaFamilia& l : lineasTique.value(claveTique(ano, ser, cod))) {
                    const QString& fam = l.Familia;
                    auto e = std::find_if(familias.begin(), familias.end(), [&](const Entrada& x) { return x.Codigo == fam; });
                    if (e == familias.end() && !fam.isEmpty() && fam != QLatin1String("0") &&
                        !familiasInexistentes.contains(fam)) {
                        if (LeerRegistro1(12, fam)) {
                            familias.push_back({fam, campo::Txt(12, "NOM"), 0, 0});
                            e = familias.end() - 1;
                        } else {
                            familiasInexistentes.insert(fam);
                        }
                    }
                    // No family, or one the families file lacks.
                    if (e == familias.end()) {
                        sinFamilia += l.Neto;
                        ++lineasSinFamilia;
                        continue;
                    }
                    e->Importe += l.Neto;
                    ++e->Numero;
                }
            }
            if (conVendedores) {
                const int ven = v("VEN").toInt();
                const QString nombre = v("NOM_409_VEN").toString().trimmed();
                if (ven == 0 || nombre.isEmpty()) {
                    sinVendedor += tot;
                    ++tiquesSinVendedor;
                } else {
                    Entrada& e = Buscar(vendedores, Ent(ven), [&] { return nombre; });
                    e.Importe += tot;
                    ++e.Numero;
                }
            }
        }
        CerrarConsulta(q);
    }

    // Collections of delivery notes and invoices.
    std::vector<Entrada> porAlbaran, porFactura;
    if (p.IncluirCobroEnCierre) {
        QStringList c{abierto};
        for (const QString& x : cotas("FPAG")) c << x;
        c << QStringLiteral("(CAJ_6_PAG=1 OR CAJ_6_PAG=2)") << QStringLiteral("COB='*'")
          << QStringLiteral("(BOR IS NULL OR BOR='')");
        if (!series.isEmpty()) {
            QStringList s;
            for (const QString& x : series) s << QStringLiteral("(SER=") + TextoCondicion(x) + QLatin1Char(')');
            c << QLatin1Char('(') + s.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        for (const auto& [fichero, enlace, fechas] :
             {std::tuple{103, "FEC_17_ANO_SER_FAC AS FECHADOC", &porAlbaran},
              std::tuple{28, "FEC_19_ANO_SER_FAC AS FECHADOC", &porFactura}}) {
            auto q = AbrirConsultaFichero(fichero, QStringLiteral("ANO,SER,FAC,COD"),
                                          QStringLiteral("ANO,SER,FAC,COD,PAG,FPAG,IMPCOB,NOM_6_PAG,CAJ_6_PAG,") +
                                              QString::fromLatin1(enlace),
                                          Juntar(c), ocCargarTodo);
            for (; q && !q->Eof(); q->Next()) {
                const auto v = [&](const char* n) { return q->Valor(QString::fromLatin1(n)); };
                const int ano = v("ANO").toInt(), fac = v("FAC").toInt(), cod = v("COD").toInt();
                const QString ser = v("SER").toString().trimmed();
                ActualizarMensaje(Ent(ano) + '.' + ser + '.' + Ent(fac) + '.' + Ent(cod) + QStringLiteral(" - ") +
                                  FechaTexto(v("FPAG").toInt()));
                const double imp = v("IMPCOB").toDouble();
                if (v("CAJ_6_PAG").toInt() == 1) {
                    const int f = v("FECHADOC").toInt();
                    Entrada& e = Buscar(*fechas, Ent(f), nullptr);
                    e.Importe += imp;
                    ++e.Numero;
                }
                sellos.Cobro(fichero, ano, ser, fac, cod);
                const QString nombre = v("NOM_6_PAG").toString().trimmed();
                anadirForma(v("PAG").toInt(), imp, [&] { return nombre; });
            }
            CerrarConsulta(q);
        }
    }

    if (!Simulacion) sellos.Sellar();

    ActualizarMensaje(QStringLiteral("Generando informe de cierre"));
    double movimientos = cajaSimp + cajaFac;
    int nMovimientos = nSimp + nFac;
    for (const auto* v : {&porAlbaran, &porFactura})
        for (const Entrada& e : *v) {
            movimientos += e.Importe;
            nMovimientos += e.Numero;
        }
    const double enCaja = RedondearImporte(movimientos + apertura - salidas);
    const double diferencia = RedondearImporte(cierre - enCaja);

    lineas.Importe(QStringLiteral("APERTURA DE CAJA"), apertura);
    lineas.ImporteNumero(QStringLiteral("SALIDAS DE CAJA"), salidas * -1, nSalidas);
    lineas.ImporteNumero(QStringLiteral("MOVIMIENTOS EFECTIVO"), RedondearImporte(movimientos), nMovimientos);
    lineas.ImporteNumero(QStringLiteral("  Facturas Simp."), RedondearImporte(cajaSimp), nSimp);
    lineas.ImporteNumero(QStringLiteral("  Facturas TPV"), RedondearImporte(cajaFac), nFac);
    if (p.IncluirCobroEnCierre) {
        for (const Entrada& e : porAlbaran)
            if (e.Importe != 0)
                lineas.ImporteNumero(QStringLiteral("  Alb. Fecha ") + FechaTexto(e.Codigo.toInt()),
                                     RedondearImporte(e.Importe), e.Numero);
        for (const Entrada& e : porFactura)
            if (e.Importe != 0)
                lineas.ImporteNumero(QStringLiteral("  Fac. Fecha ") + FechaTexto(e.Codigo.toInt()),
                                     RedondearImporte(e.Importe), e.Numero);
    }
    lineas.Importe(QStringLiteral("IMPORTE EN CAJA"), enCaja);
    lineas.Importe(QStringLiteral("CIERRE DE CAJA"), cierre);
    lineas.Importe(QStringLiteral("DIFERENCIA"), diferencia);
    lineas.Vacia();
    lineas.Titulo(QStringLiteral("RESUMENES DE TPV"));
    lineas.Titulo(QStringLiteral("================"));
    lineas.ImporteNumero(QStringLiteral("TOTAL DE VENTAS TPV"), ventas, nTiques);
    if (p.SiVales) {
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES ENTREGADOS"), emitidos, int(valesEmitidos.size()));
        if (conVales)
            for (const Entrada& e : valesEmitidos) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES RECOGIDOS"), recogidos, int(valesRecogidos.size()));
        if (conVales)
            for (const Entrada& e : valesRecogidos) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
    }
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DEVOLUCIONES"), devoluciones, nDevoluciones);
    if (conDevoluciones)
        for (const Entrada& e : detalleDevoluciones) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
    if (conSalidas && !detalleSalidas.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** SALIDAS DE CAJA **"));
        for (const Entrada& e : detalleSalidas) lineas.Importe(e.Nombre.toUpper(), e.Importe);
    }
    if (conFormas && !formas.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FORMAS DE PAGO **"));
        for (const Entrada& e : formas) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
    }
    if (conFamilias && (!familias.empty() || lineasSinFamilia > 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FAMILIAS **"));
        for (const Entrada& e : familias) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (sinFamilia != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), sinFamilia);
    }
    if (conVendedores && (!vendedores.empty() || tiquesSinVendedor > 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** VENDEDORES **"));
        for (const Entrada& e : vendedores) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (sinVendedor != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), sinVendedor);
    }
}

// ---------------------------------------------------------------------------
// Printouts

void TF109::ListarSimulacion(int Funcion) {
    Informe1->Inicializar();
    Informe1->Titulo = Informe1->Nombre =
        QStringLiteral("Simulacion de Cierre de Caja: ") + FechaTexto(Controles["Fecha"]->Valor().toInt());
    Informe1->FicheroDataSet = FicSimulacion.get();
    Informe1->Listar(SalidaCierre(Funcion), QStringLiteral("LIN"));
}

void TF109::ImprimirCierreTicket(bool Simulacion) {
    if (ImprimiendoTicket) return;  // one print at a time
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    struct Linea {
        QString Texto;
        double Importe = 0;
        int Numero = 0;
    };
    auto filas = std::make_shared<std::vector<Linea>>();
    QString observaciones;
    if (Simulacion) {
        auto q = AbrirConsultaMemoria(*FicSimulacion, QStringLiteral("LIN"), QStringLiteral("TEXTO,IMP,NUM"), QString());
        for (; q && !q->Eof(); q->Next())
            filas->push_back({q->Valor(QStringLiteral("TEXTO")).toString(), q->Valor(QStringLiteral("IMP")).toDouble(),
                              q->Valor(QStringLiteral("NUM")).toInt()});
        observaciones = Controles["Observaciones"]->Text().trimmed();
    } else {
        if (LeerRegistro2(412, tienda, fecha)) observaciones = campo::Txt(412, "OBS").trimmed();
        auto q = AbrirConsultaFichero(413, QStringLiteral("FEC,LIN"), QStringLiteral("TEXTO,IMP,NUM"),
                                      Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("FEC=") + Ent(fecha)}),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next())
            filas->push_back({q->Valor(QStringLiteral("TEXTO")).toString().trimmed(),
                              q->Valor(QStringLiteral("IMP")).toDouble(), q->Valor(QStringLiteral("NUM")).toInt()});
        CerrarConsulta(q);
    }
    if (filas->empty()) return;

    TicketEnBloques t;
    t.Cabecera = [fecha, observaciones] {
        PonerTextoColumna(8, QStringLiteral("Cierre de caja: ") + FechaTexto(fecha));
        EscribirLineaTexto();
        PonerTextoColumna(6, QString(30, QLatin1Char('-')));
        EscribirLineaTexto();
        EscribirLineaTexto();
        if (!observaciones.isEmpty()) {
            PonerTextoColumna(0, observaciones);
            EscribirLineaTexto();
        }
        PonerTextoColumna(0, QString(31, QLatin1Char('-')));
        EscribirLineaTexto();
    };
    t.NumeroLineas = int(filas->size());
    t.Linea = [filas](int i) {
        const Linea& l = (*filas)[size_t(i)];
        PonerTextoColumna(1, l.Texto);
        if (l.Importe != 0) PonerTextoColumnaAlineado(25, ImporteTexto(true, l.Importe), 10);
        if (l.Numero != 0) PonerTextoColumnaAlineado(36, Ent(l.Numero), 4);
        EscribirLineaTexto();
    };
    EnviarTicketCierre(t);
}

}  // namespace vkt
