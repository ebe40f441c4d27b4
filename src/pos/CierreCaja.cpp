#include "pos/CierreCaja.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

QString Num(double x) {
    QString t = QString::number(x, 'f', 6);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }
QString Literal(const QString& s) { return TextoCondicion(s); }

// The progress window of one step, closed however the step ends.
struct Progreso {
    explicit Progreso(const QString& Texto) { AbrirMensaje(Texto, false); }
    ~Progreso() { CerrarMensaje(); }
    void Linea(const QString& t) const { ActualizarMensaje(t); }
};

void Modificar(int Fichero, const QString& Clave, const QString& Campos, const QString& Valores) {
    if (!ModificarRegistro(Fichero, Clave, Campos, Valores))
        throw db::ErrorBD(QStringLiteral("No se ha podido grabar el fichero %1 (%2)").arg(Fichero).arg(Clave));
}

QVariant V(const db::TDataSet& d, const char* c) { return d.Valor(QString::fromLatin1(c)); }
double R(const db::TDataSet& d, const char* c) { return V(d, c).toDouble(); }
int I(const db::TDataSet& d, const char* c) { return V(d, c).toInt(); }
QString T(const db::TDataSet& d, const char* c) { return V(d, c).toString().trimmed(); }

QString CondicionCierre(int Tienda, int Fecha) {
    return Juntar({QStringLiteral("TIE=") + Ent(Tienda), QStringLiteral("FEC=") + Ent(Fecha)});
}

}  // namespace

// ---------------------------------------------------------------------------
// Stamps

SellosCierre::SellosCierre(int Tienda, int FechaCierre) : tienda_(Tienda), fecha_(FechaCierre) {}

void SellosCierre::Apertura(int FechaApertura) { aperturas_.push_back({410, Juntar({Ent(tienda_), Ent(FechaApertura)})}); }

void SellosCierre::Salida(int Codigo) { salidas_.push_back({411, Juntar({Ent(tienda_), Ent(Codigo)})}); }

void SellosCierre::Tique(int Ano, const QString& Serie, int Codigo) {
    tiques_.push_back({407, Juntar({Ent(tienda_), Ent(Ano), Serie, Ent(Codigo)})});
}

void SellosCierre::Cobro(int Fichero, int Ano, const QString& Serie, int Documento, int Codigo) {
    cobros_.push_back({Fichero, Juntar({Ent(Ano), Serie, Ent(Documento), Ent(Codigo)})});
}

void SellosCierre::Sellar() const {
    const QString cie = Ent(fecha_);
    for (const auto* v : {&aperturas_, &salidas_, &tiques_, &cobros_})
        for (const Clave& c : *v) Modificar(c.Fichero, c.Valores, QStringLiteral("CIE"), cie);
    QStringList guardados;
    for (const Clave& c : cobros_) guardados << Ent(c.Fichero) + kSep + c.Valores;
    ModificarCampoMemo(412, Juntar({Ent(tienda_), cie}), QStringLiteral("COBROS"), guardados.join(QLatin1Char('\n')));
}

void DeshacerSellosCierre(int Tienda, int FechaCierre, const QString& TextoProgreso) {
    Progreso progreso(TextoProgreso);
    const QString cie = Ent(FechaCierre);
    const QString condicion = Juntar({QStringLiteral("TIE=") + Ent(Tienda), QStringLiteral("CIE=") + cie});
    for (int f : {407, 411, 410}) ModificarRegistrosCondicion(f, QStringLiteral("CIE"), QStringLiteral("0"), condicion);

    // The collections this closing stamped, by the keys it kept: they carry
    // no shop, so a date alone could reopen another shop's.
    QString guardados;
    if (LeerRegistro2(412, Tienda, FechaCierre)) LeerCampoMemo(412, QStringLiteral("COBROS"), guardados);
    static const char* kClaves[4] = {"ANO", "SER", "FAC", "COD"};
    for (const QString& linea : guardados.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QStringList p = linea.trimmed().split(kSep);
        if (p.size() != 5) continue;
        const int fichero = p[0].toInt();
        if (fichero != 28 && fichero != 103) continue;
        QStringList c;
        for (int k = 0; k < 4; ++k)
            c << QString::fromLatin1(kClaves[k]) + QLatin1Char('=') + (k == 1 ? Literal(p[k + 1]) : Ent(p[k + 1].toLongLong()));
        c << QStringLiteral("CIE=") + cie;
        ModificarRegistrosCondicion(fichero, QStringLiteral("CIE"), QStringLiteral("0"), Juntar(c));
    }
    if (!guardados.isEmpty()) ModificarCampoMemo(412, Juntar({Ent(Tienda), cie}), QStringLiteral("COBROS"), QString());
    BorrarRegistrosCondicion(413, CondicionCierre(Tienda, FechaCierre));
}

// ---------------------------------------------------------------------------
// Report lines

LineasCierre::LineasCierre(int Tienda, int FechaCierre, db::TTablaMemoria* Simulacion)
    : tienda_(Tienda), fecha_(FechaCierre), simulacion_(Simulacion) {
    if (simulacion_)
        simulacion_->Vaciar();
    else  // lines some earlier closing of this key left behind never block this one
        BorrarRegistrosCondicion(413, CondicionCierre(Tienda, FechaCierre));
}

void LineasCierre::Escribir(const QString& Campos, const QString& Valores) {
    ++linea_;
    if (simulacion_) {
        const QString clave = Ent(linea_);
        if (!InsertarSiNoExiste(*simulacion_, clave) ||
            (!Campos.isEmpty() && !ModificarCamposDataSet(*simulacion_, clave, Campos, Valores)))
            throw db::ErrorBD(QStringLiteral("No se ha podido escribir la línea %1 de la simulación").arg(linea_));
        return;
    }
    const QString clave = Juntar({Ent(tienda_), Ent(fecha_), Ent(linea_)});
    if (Campos.isEmpty()) {
        if (!InsertarRegistro(413, clave))
            throw db::ErrorBD(QStringLiteral("No se ha podido grabar la línea %1 del cierre").arg(linea_));
        return;
    }
    InsertarRegistroCampos(413, clave, Campos, Valores);
}

void LineasCierre::Vacia() { Escribir(QString(), QString()); }

void LineasCierre::Titulo(const QString& Texto) { Escribir(QStringLiteral("TEXTO"), Texto); }

void LineasCierre::Importe(const QString& Texto, double Importe) {
    Escribir(QStringLiteral("TEXTO,IMP"), Juntar({Texto, Num(Importe)}));
}

void LineasCierre::ImporteNumero(const QString& Texto, double Importe, int Numero) {
    Escribir(QStringLiteral("TEXTO,IMP,NUM"), Juntar({Texto, Num(Importe), Ent(Numero)}));
}

// ---------------------------------------------------------------------------
// Grouping

double LimiteAgrupacion(double ImporteMaximo, bool ConContabilidad) {
    if (ImporteMaximo > 0) return ImporteMaximo;
    return ConContabilidad ? 0.01 : 99999999;
}

int BancoPorDefecto() {
    if (!LeerRegistro1(16, 1)) return 0;
    return campo::Ent(16, "BANCOB");
}

int AperturaPendienteCierre(int Tienda, int Hoy) {
    if (LeerRegistro2(410, Tienda, Hoy)) return Hoy;
    int apertura = 0;
    auto q = AbrirConsultaFichero(410, QStringLiteral("FEC"), QStringLiteral("FEC,CIE"), QStringLiteral("TIE=") + Ent(Tienda),
                                  ocDescendente);
    if (q && !q->Eof() && q->Valor(QStringLiteral("CIE")).toInt() == 0) apertura = q->Valor(QStringLiteral("FEC")).toInt();
    CerrarConsulta(q);
    return apertura;
}

QString ReferenciaTique(bool MultiTienda, int Tienda, int Ano, const QString& Serie, int Codigo) {
    const QString r = Ent(Ano) + QLatin1Char('.') + Serie + QLatin1Char('/') + Ent(Codigo);
    return MultiTienda ? Ent(Tienda) + QLatin1Char('/') + r : r;
}

namespace {

struct TiqueAgrupar {
    int Codigo = 0, Cliente = 0;
    double Base[4]{}, Tipo[4]{}, Cuota[4]{}, TipoRecargo[4]{}, Recargo[4]{};
    double Total = 0, Cambio = 0;
    double Entregado[3]{};
    int Forma[3]{};
    QString Fis, Nom, Dir, Pob, Pro, Cif;
    int Pos = 0;
};

struct GrupoIVA {
    double Base = 0, Tipo = 0, Cuota = 0, TipoRecargo = 0, Recargo = 0;
};

struct ImporteClave {
    QString Clave;  // family code, payment method or account, as text
    double Valor = 0;
};

struct Agrupacion {
    std::vector<GrupoIVA> Grupos;
    double SumaBases = 0, Total = 0;
    std::vector<ImporteClave> Pagos, Familias;
    QString Primera, Ultima;
    int UltimoCodigo = 0, Tiques = 0;
    bool ConCliente = false;
    TiqueAgrupar Cliente;
    QString ReferenciaCliente;
    bool Vacia() const { return Tiques == 0; }
};

void Sumar(std::vector<ImporteClave>& v, const QString& Clave, double Valor, int Decimales) {
    for (ImporteClave& i : v)
        if (i.Clave == Clave) {
            i.Valor = Decimales == 2 ? RedondearImporte(i.Valor + Valor) : Redondear(Decimales, i.Valor + Valor);
            return;
        }
    v.push_back({Clave, Decimales == 2 ? RedondearImporte(Valor) : Valor});
}

// Whether the ticket's VAT rates fit the four groups of the grouping.
bool CabenTipos(const Agrupacion& a, const TiqueAgrupar& t) {
    std::vector<double> tipos;
    for (const GrupoIVA& g : a.Grupos) tipos.push_back(g.Tipo);
    for (int i = 0; i < 4; ++i) {
        if (t.Base[i] == 0) continue;
        if (std::find(tipos.begin(), tipos.end(), t.Tipo[i]) == tipos.end()) tipos.push_back(t.Tipo[i]);
    }
    return tipos.size() <= 4;
}

std::vector<ImporteClave> FamiliasTique(int Tienda, int Ano, const QString& Serie, int Codigo) {
    std::vector<ImporteClave> r;
    auto q = AbrirConsultaFichero(408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("TOT,FAM_9_ART"),
                                  Juntar({QStringLiteral("TIE=") + Ent(Tienda), QStringLiteral("ANO=") + Ent(Ano),
                                         QStringLiteral("SER=") + Literal(Serie), QStringLiteral("COD=") + Ent(Codigo)}));
    for (; q && !q->Eof(); q->Next())
        Sumar(r, Ent(I(*q, "FAM_9_ART")), RedondearImporte(R(*q, "TOT")), 2);
    CerrarConsulta(q);
    return r;
}

void AnadirTique(Agrupacion& a, const ParametrosAgrupacion& P, int Ano, const QString& Serie, const TiqueAgrupar& t,
                 const Progreso& progreso) {
    progreso.Linea(P.TextoTique + Ent(Ano) + QLatin1Char('.') + Serie + QLatin1Char('/') + Ent(t.Codigo));
    const QString ref = ReferenciaTique(P.MultiTienda, P.Tienda, Ano, Serie, t.Codigo);
    if (t.Cliente != 0) {
        a.ConCliente = true;
        a.Cliente = t;
        a.ReferenciaCliente = ref;
    }
    if (a.Vacia()) a.Primera = ref;
    a.Ultima = ref;
    a.UltimoCodigo = t.Codigo;
    ++a.Tiques;
    for (int i = 0; i < 4; ++i) {
        if (t.Base[i] == 0) continue;
        auto g = std::find_if(a.Grupos.begin(), a.Grupos.end(), [&](const GrupoIVA& x) { return x.Tipo == t.Tipo[i]; });
        if (g == a.Grupos.end()) {
            a.Grupos.push_back({});
            g = a.Grupos.end() - 1;
        }
        g->Base = RedondearImporte(g->Base + t.Base[i]);
        g->Tipo = t.Tipo[i];
        g->Cuota = RedondearImporte(g->Cuota + t.Cuota[i]);
        g->TipoRecargo = t.TipoRecargo[i];
        g->Recargo = RedondearImporte(g->Recargo + t.Recargo[i]);
        a.SumaBases += RedondearImporte(t.Base[i]);
        a.Total = RedondearImporte(a.Total + RedondearImporte(t.Base[i]) + RedondearImporte(t.Cuota[i]) +
                                   RedondearImporte(t.Recargo[i]));
    }
    if (a.Grupos.empty()) a.Total = RedondearImporte(a.Total + t.Total);
    for (const ImporteClave& f : FamiliasTique(P.Tienda, Ano, Serie, t.Codigo))
        if (f.Valor != 0) Sumar(a.Familias, f.Clave, f.Valor, 4);
    // The change comes off the last slot paid.
    double pagos[3];
    int formas[3], n = 0;
    for (int k = 0; k < 3; ++k)
        if (t.Entregado[k] != 0) {
            pagos[n] = t.Entregado[k];
            formas[n] = t.Forma[k];
            ++n;
        }
    if (n > 0) pagos[n - 1] -= t.Cambio;
    for (int k = 0; k < n; ++k) Sumar(a.Pagos, Ent(formas[k]), pagos[k], 2);
}

void EscribirAgrupacion(Agrupacion& a, const ParametrosAgrupacion& P, const QString& Serie,
                        const QString& CuentaSerie) {
    // Rates ascending, rate 0 last.
    std::stable_sort(a.Grupos.begin(), a.Grupos.end(), [](const GrupoIVA& x, const GrupoIVA& y) {
        if (x.Tipo == 0) return false;
        if (y.Tipo == 0) return true;
        return x.Tipo < y.Tipo;
    });
    const int numero = SiguienteAgrupacion(P.Tienda, P.FechaCierre);
    const QString clave = Juntar({Ent(P.Tienda), Ent(P.FechaCierre), Ent(numero)});
    QString sercon, percon;
    long long doccon = 0;
    if (LeerRegistro3(415, P.Tienda, P.FechaCierre, numero)) {
        if (campo::Marca(415, "BOR")) {
            sercon = campo::Txt(415, "SERCON");
            percon = campo::Txt(415, "PERCON");
            doccon = campo::Ent(415, "DOCCON");
        }
        BorrarRegistro3(415, P.Tienda, P.FechaCierre, numero);
    }
    QStringList campos{QStringLiteral("CLI"), QStringLiteral("DES"), QStringLiteral("TICINI"), QStringLiteral("TICFIN"),
                       QStringLiteral("SER"), QStringLiteral("NTIC")};
    const int cliente = a.ConCliente ? a.Cliente.Cliente : P.ClienteDefecto;
    QStringList valores{Ent(cliente), P.TextoDescripcion + a.Primera + QStringLiteral(" al ") + Ent(a.UltimoCodigo),
                        a.Primera, a.Ultima, Serie, Ent(a.Tiques)};
    for (int i = 0; i < 4; ++i) {
        const GrupoIVA g = i < int(a.Grupos.size()) ? a.Grupos[size_t(i)] : GrupoIVA{};
        const QString n = Ent(i + 1);
        campos << "BIVA" + n << "PIVA" + n << "CIVA" + n << "PREC" + n << "CREC" + n;
        valores << Num(RedondearImporte(g.Base)) << Num(g.Tipo) << Num(RedondearImporte(g.Cuota)) << Num(g.TipoRecargo)
                << Num(RedondearImporte(g.Recargo));
    }
    campos << QStringLiteral("IMPNET") << QStringLiteral("TOT") << QStringLiteral("SERCON") << QStringLiteral("PERCON")
           << QStringLiteral("DOCCON") << QStringLiteral("MOD");
    valores << Num(RedondearImporte(a.SumaBases)) << Num(RedondearImporte(a.Total)) << sercon << percon << Ent(doccon)
            << QStringLiteral("*");
    if (a.ConCliente) {
        const TiqueAgrupar& c = a.Cliente;
        campos << QStringLiteral("NFAC") << QStringLiteral("FIS") << QStringLiteral("NOM") << QStringLiteral("DIR")
               << QStringLiteral("POS") << QStringLiteral("POB") << QStringLiteral("PRO") << QStringLiteral("NIF");
        valores << a.ReferenciaCliente << c.Fis << c.Nom << c.Dir << Ent(c.Pos) << c.Pob << c.Pro << c.Cif;
    } else {
        campos << QStringLiteral("FIS");
        valores << (LeerRegistro1(10, P.ClienteDefecto) ? campo::Txt(10, "NOM") : QString());
    }
    InsertarRegistroCampos(415, clave, campos.join(QLatin1Char(',')), Juntar(valores));

    for (const ImporteClave& p : a.Pagos) GrabarCobroAgrupacion(P, numero, cliente, p.Valor, p.Clave.toInt());

    std::vector<ImporteClave> ingresos;
    if (!a.Familias.empty()) {
        double sinCuenta = 0;
        for (const ImporteClave& f : a.Familias) {
            QString cta;
            if (LeerRegistro1(12, f.Clave.toInt())) cta = campo::Txt(12, "CTA").trimmed();
            if (cta.isEmpty() || cta == QLatin1String("0"))
                sinCuenta = RedondearImporte(sinCuenta + f.Valor);
            else
                Sumar(ingresos, cta, f.Valor, 4);
        }
        if (sinCuenta != 0) ingresos.push_back({CuentaSerie, sinCuenta});
    }
    if (!ingresos.empty()) {
        double suma = 0;
        for (const ImporteClave& i : ingresos) suma += i.Valor;
        ingresos.back().Valor = RedondearImporte(ingresos.back().Valor + RedondearImporte(a.SumaBases - suma));
    } else {
        ingresos.push_back({CuentaSerie, RedondearImporte(a.SumaBases)});
    }
    for (size_t i = 0; i < ingresos.size(); ++i)
        InsertarRegistroCampos(417, clave + kSep + Ent(long(i) + 1), QStringLiteral("CTAING,IMP"),
                               Juntar({ingresos[i].Clave, Num(ingresos[i].Valor)}));
    a = Agrupacion{};
}

}  // namespace

int SiguienteAgrupacion(int Tienda, int FechaCierre) {
    auto q = AbrirConsultaFichero(415, QStringLiteral("TIE,FEC,COD"), QStringLiteral("COD"),
                                  CondicionCierre(Tienda, FechaCierre) + kSep + QStringLiteral("BOR='*'"));
    if (q && !q->Eof()) {
        const int c = I(*q, "COD");
        CerrarConsulta(q);
        return c;
    }
    CerrarConsulta(q);
    q = AbrirConsultaFichero(415, QString(), QStringLiteral("MAX(COD) AS ULTIMO"),
                             CondicionCierre(Tienda, FechaCierre));
    const int ultimo = q && !q->Eof() ? I(*q, "ULTIMO") : 0;
    CerrarConsulta(q);
    return ultimo + 1;
}

void GrabarCobroAgrupacion(const ParametrosAgrupacion& P, int Numero, int Cliente, double Importe, int FormaPago) {
    if (!LeerRegistro1(6, FormaPago)) return;
    int banco = campo::Ent(6, "BAN");
    if (banco == 0) banco = P.BancoDef;
    const QString cuenta = banco != 0 && LeerRegistro1(7, banco) ? campo::Txt(7, "CTACON") : QString();
    const QString grupo = CondicionCierre(P.Tienda, P.FechaCierre) + kSep + QStringLiteral("COD=") + Ent(Numero);
    int linea = 0;
    auto q = AbrirConsultaFichero(416, QStringLiteral("TIE,FEC,COD,LIN"), QStringLiteral("LIN"),
                                  grupo + kSep + QStringLiteral("BOR='*'"));
    if (q && !q->Eof()) linea = I(*q, "LIN");
    CerrarConsulta(q);
    if (linea == 0) {
        q = AbrirConsultaFichero(416, QString(), QStringLiteral("MAX(LIN) AS ULTIMA"), grupo);
        linea = (q && !q->Eof() ? I(*q, "ULTIMA") : 0) + 1;
        CerrarConsulta(q);
    }
    QString sercon, percon;
    long long doccon = 0;
    if (LeerRegistro4(416, P.Tienda, P.FechaCierre, Numero, linea)) {
        doccon = campo::Ent(416, "DOCCON");
        if (doccon != 0) {
            sercon = campo::Txt(416, "SERCON");
            percon = campo::Txt(416, "PERCON");
        }
        BorrarRegistro4(416, P.Tienda, P.FechaCierre, Numero, linea);
    }
    InsertarRegistroCampos(416, Juntar({Ent(P.Tienda), Ent(P.FechaCierre), Ent(Numero), Ent(linea)}),
                           QStringLiteral("TOT,FPAG,CLI,PAG,CTACOB,MOD,BOR,SERCON,PERCON,DOCCON"),
                           Juntar({Num(Importe), Ent(P.FechaCierre), Ent(Cliente), Ent(FormaPago), cuenta,
                                  QStringLiteral("*"), QString(), sercon, percon, Ent(doccon)}));
}

int AgruparTiquesCierre(const ParametrosAgrupacion& P) {
    Progreso progreso(P.TextoProgreso);
    const QString cierre = Juntar({QStringLiteral("TIE=") + Ent(P.Tienda), QStringLiteral("CIE=") + Ent(P.FechaCierre)});
    std::vector<std::pair<int, QString>> pares;
    auto q = AbrirConsultaFichero(407, QStringLiteral("ANO,SER"), QStringLiteral("ANO,SER"), cierre, ocDistinto);
    for (; q && !q->Eof(); q->Next()) pares.emplace_back(I(*q, "ANO"), T(*q, "SER"));
    CerrarConsulta(q);

    int escritas = 0;
    for (const auto& [ano, serie] : pares) {
        const QString cuentaSerie = LeerRegistro1(15, serie) ? campo::Txt(15, "CTA").trimmed() : QString();
        std::vector<TiqueAgrupar> tiques;
        q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("COD,CLI,BIVA1,BIVA2,BIVA3,BIVA4,PIVA1,PIVA2,PIVA3,PIVA4,CIVA1,CIVA2,CIVA3,CIVA4,PREC1,PREC2,"
                           "PREC3,PREC4,CREC1,CREC2,CREC3,CREC4,TOT,PAG1,PAG2,PAG3,IMP1,IMP2,IMP3,CAM,FIS,NOM,DIR,"
                           "POS,POB,PRO,CIF"),
            cierre + kSep + QStringLiteral("ANO=") + Ent(ano) + kSep + QStringLiteral("SER=") + Literal(serie),
            ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            TiqueAgrupar t;
            t.Codigo = I(*q, "COD");
            t.Cliente = I(*q, "CLI");
            for (int i = 0; i < 4; ++i) {
                const QString n = Ent(i + 1);
                t.Base[i] = q->Valor("BIVA" + n).toDouble();
                t.Tipo[i] = q->Valor("PIVA" + n).toDouble();
                t.Cuota[i] = q->Valor("CIVA" + n).toDouble();
                t.TipoRecargo[i] = q->Valor("PREC" + n).toDouble();
                t.Recargo[i] = q->Valor("CREC" + n).toDouble();
            }
            for (int k = 0; k < 3; ++k) {
                t.Entregado[k] = q->Valor("IMP" + Ent(k + 1)).toDouble();
                t.Forma[k] = q->Valor("PAG" + Ent(k + 1)).toInt();
            }
            t.Total = R(*q, "TOT");
            t.Cambio = R(*q, "CAM");
            t.Fis = T(*q, "FIS");
            t.Nom = T(*q, "NOM");
            t.Dir = T(*q, "DIR");
            t.Pos = I(*q, "POS");
            t.Pob = T(*q, "POB");
            t.Pro = T(*q, "PRO");
            t.Cif = T(*q, "CIF");
            tiques.push_back(t);
        }
        CerrarConsulta(q);

        Agrupacion a;
        for (size_t i = 0; i < tiques.size(); ++i) {
            AnadirTique(a, P, ano, serie, tiques[i], progreso);
            const TiqueAgrupar* siguiente = i + 1 < tiques.size() ? &tiques[i + 1] : nullptr;
            if (a.ConCliente || !siguiente || siguiente->Cliente != 0 ||
                RedondearImporte(a.Total + siguiente->Total) > P.Limite || !CabenTipos(a, *siguiente)) {
                EscribirAgrupacion(a, P, serie, cuentaSerie);
                ++escritas;
            }
        }
    }
    return escritas;
}

void BorrarAgrupacionesCierre(int Tienda, int FechaCierre) {
    const QString cierre = CondicionCierre(Tienda, FechaCierre);
    for (int f : {415, 416}) {
        ModificarRegistrosCondicion(f, QStringLiteral("BOR"), QStringLiteral("*"),
                                    cierre + kSep + QStringLiteral("DOCCON<>0"));
        BorrarRegistrosCondicion(f, cierre + kSep + QStringLiteral("(DOCCON=0 OR DOCCON IS NULL)"));
    }
    BorrarRegistrosCondicion(417, cierre);
}

// ---------------------------------------------------------------------------
// The report on the ticket printer

namespace {

struct EstadoTicket {
    TicketEnBloques Ticket;
    std::function<void(bool, const QString&)> Terminado;
    int Siguiente = 0;  // next report line
    int Trabajos = 0;   // jobs taken so far
    enum Paso { Cabecera, Lineas, Avance, Corte, Fin } Paso = Cabecera;
};

void Terminar(const std::shared_ptr<EstadoTicket>& e, bool Hecho, const QString& Error) {
    if (!Hecho) ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir"), Error);
    if (e->Terminado) e->Terminado(Hecho, Error);
}

// One job: composes it with Escribir and sends it; false (and reported) when
// it could not be written or the printer refused it.
bool Trabajo(const std::shared_ptr<EstadoTicket>& e, const std::function<void()>& Escribir) {
    try {
        AbrirTrabajoTexto();
        Escribir();
    } catch (const db::ErrorBD& x) {
        DescartarTrabajoTexto();
        Terminar(e, false, x.Mensaje());
        return false;
    }
    const ResultadoTrabajoTexto r = EnviarTrabajoTexto(e->Ticket.Impresora);
    if (!r.Enviado) {
        Terminar(e, false, r.Error);
        return false;
    }
    if (e->Ticket.Enviado) e->Ticket.Enviado(e->Trabajos);
    ++e->Trabajos;
    return true;
}

void Continuar(const std::shared_ptr<EstadoTicket>& e);

void Despues(const std::shared_ptr<EstadoTicket>& e, int Pausa) {
    if (Pausa <= 0) {
        QTimer::singleShot(0, [e] { Continuar(e); });
        return;
    }
    QTimer::singleShot(Pausa, [e] { Continuar(e); });
}

void Continuar(const std::shared_ptr<EstadoTicket>& e) {
    const TicketEnBloques& t = e->Ticket;
    switch (e->Paso) {
    case EstadoTicket::Cabecera:
        if (!Trabajo(e, [&] { if (t.Cabecera) t.Cabecera(); })) return;
        e->Paso = EstadoTicket::Lineas;
        Despues(e, t.PausaCabecera);
        return;
    case EstadoTicket::Lineas: {
        const int bloque = std::max(1, t.LineasBloque);
        const int desde = e->Siguiente;
        const int hasta = std::min(t.NumeroLineas, desde + bloque);
        if (hasta > desde && !Trabajo(e, [&] {
                for (int i = desde; i < hasta; ++i) t.Linea(i);
            }))
            return;
        e->Siguiente = hasta;
        const bool lleno = hasta - desde == bloque && hasta < t.NumeroLineas;
        if (!lleno) e->Paso = EstadoTicket::Avance;
        Despues(e, lleno ? t.PausaBloque : t.PausaFinal);
        return;
    }
    case EstadoTicket::Avance:
        if (!Trabajo(e, [&] {
                for (int i = 0; i < t.LineasAvance; ++i) EscribirLineaTexto();
            }))
            return;
        e->Paso = EstadoTicket::Corte;
        [[fallthrough]];
    case EstadoTicket::Corte:
        if (!t.Corte.isEmpty() && !Trabajo(e, [&] {
                PonerTextoColumna(0, t.Corte);
                EscribirTextoSinSalto();
            }))
            return;
        e->Paso = EstadoTicket::Fin;
        [[fallthrough]];
    case EstadoTicket::Fin:
        Terminar(e, true, QString());
        return;
    }
}

}  // namespace

void ImprimirTicketEnBloques(const TicketEnBloques& Ticket, std::function<void(bool, const QString&)> Terminado) {
    auto e = std::make_shared<EstadoTicket>();
    e->Ticket = Ticket;
    e->Terminado = std::move(Terminado);
    Continuar(e);
}

double ImporteFormaPagoTique(double Importe, double Total, double Resto) {
    double importe = Importe;
    if (RedondearImporte(Resto - Importe) <= 0) importe = Resto;
    if (Total >= 0 && importe < 0) importe = 0;
    return importe;
}

}  // namespace vkt
