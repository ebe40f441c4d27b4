/*
 * Turns a column design into a listing and sends it to the preview, the printer, a PDF, an e-mail
 * or a spreadsheet. A design is a list of text lines, one per column, whose {n} markers hold the
 * settings; Preparar copies it into DisenoListado, which the run reads. Listar chooses the output.
 * Paged outputs go through ComponerCon, which opens the data, builds the bands and generates the
 * pages while FormatearValorColumna rewrites the cells; the spreadsheet is written row by row by
 * GenerarExcel. The members datos_, consulta_, report_ and TipoSalida carry the state of the
 * current run.
 */
#include "reporting/Informe.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTime>
#include <QUrl>
#include <cmath>

#include "app/Aplicacion.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/office/HojaCalc.h"
#include "platform/office/HojaCalculo.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Regional.h"
#include "platform/os/Rutas.h"
#include "platform/report/VentanaPreview.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "recordbar/Dialogos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/VisorPDF.h"
#include "platform/report/Salida.h"

namespace vkt {

using report::Alineacion;
using report::ClaseCelda;
using report::TBanda;
using report::TCelda;

// One set of hooks shared by the whole program and returned by reference, so a caller can replace
// single steps such as printing, mailing or the progress message. A hook left empty makes the code
// here use its own way or skip that step.
ServiciosInforme& ServiciosListados() {
    static ServiciosInforme s;
    return s;
}

namespace {

// A column of postcodes (the fields POS, and a customer's POSCOB and
// POSENV: every field whose code begins so): a postcode of 0 is none and
// shows blank, where every other integer padded with zeros shows its zeros.
bool ColumnaPostal(const QString& Campo) { return Campo.trimmed().startsWith(QLatin1String("POS"), Qt::CaseInsensitive); }

// Marker types: the markers read as integers and as Booleans; all others are texts.
bool MarcaDeEntero(int n) {
    switch (n) {
    case 1: case 7: case 8: case 9: case 13: case 31: case 34: return true;
    default: return false;
    }
}
bool MarcaLogicaN(int n) {
    switch (n) {
    case 16: case 23: case 24: case 25: case 27: case 28: case 32: case 33: return true;
    default: return false;
    }
}

// Position and length of marker n in a design line (-1 when absent).
void BuscarMarca(const QString& linea, int n, qsizetype& inicio, qsizetype& fin) {
    // A marker's value runs up to the next "{" or the end of the line. In "{4}COD{5}Total{7}30"
    // marker 5 starts at 6 and ends at 14, where "{7}" begins. This is why no value may contain a
    // "{".
    const QString abre = QLatin1Char('{') + QString::number(n) + QLatin1Char('}');
    inicio = linea.indexOf(abre);
    if (inicio < 0) {
        fin = -1;
        return;
    }
    fin = linea.indexOf(QLatin1Char('{'), inicio + abre.size());
    if (fin < 0) fin = linea.size();
}

// An absent marker and one with an empty value both give an empty text, so the callers cannot tell
// them apart.
QString LeerMarca(const QString& linea, int n) {
    qsizetype i = 0, f = 0;
    BuscarMarca(linea, n, i, f);
    if (i < 0) return QString();
    // Skips the two braces and the digits: three characters for marker 5, four for marker 13.
    const qsizetype desde = i + 2 + QString::number(n).size();
    return linea.mid(desde, f - desde);
}

QString SinMarca(const QString& linea, int n) {
    qsizetype i = 0, f = 0;
    BuscarMarca(linea, n, i, f);
    if (i < 0) return linea;
    return linea.left(i) + linea.mid(f);
}

// The marker that puts a column in group level 1 to 4, indexed by level minus one. kMarcaSubtotal
// below uses the same index for the subtotal marker of that level, so the two lists must stay in
// step.
constexpr std::array<int, 4> kMarcaNivel{3, 21, 22, 26};
constexpr std::array<int, 4> kMarcaSubtotal{16, 23, 24, 27};

// Pads to three digits, 40 to "040", as the names of joined fields need.
QString Tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

}  // namespace

TInforme::TInforme() = default;
TInforme::~TInforme() = default;

// A listing with no application of its own uses the one of the program.
TAplicacion& TInforme::App() const { return Aplicacion ? *Aplicacion : AplicacionObligatoria(); }

// ---------------------------------------------------------------------------
// Set-up

void TInforme::Preparar() {
    // Copies the design once per run. The marker setters call this first, so changes made before
    // Listar are kept by it; Listar clears Inicializado when it ends, and the next run starts from
    // Cabecera again.
    if (!Inicializado) {
        DisenoListado = Cabecera;
        Inicializado = true;
    }
}

// Puts texts, counters and mail data back to their defaults and takes a fresh copy of the design,
// so any marker changed since the last copy is lost. Call it before filling in the listing, not
// after.
void TInforme::Inicializar() {
    Filtrado.clear();
    Linea1.clear();
    Linea2.clear();
    Linea3.clear();
    Linea4.clear();
    TituloEmpresa.clear();
    TituloDireccion.clear();
    TituloPoblacion.clear();
    TituloProvincia.clear();
    TituloCIF.clear();
    NumLineas = NumLineasGrupo1 = NumLineasGrupo2 = NumLineasGrupo3 = NumLineasGrupo4 = 0;
    EMail.clear();
    Asunto.clear();
    Mensaje.clear();
    SaltodePagina = false;
    VentanaCorreo = true;
    Moneda = MiDefecto;
    NoBotonesImpresion = false;
    DisenoListado = Cabecera;
}

// Columns count from 0 here and in PonerMarca and AsignarTitulo, while the reading functions such
// as MarcaTexto count from 1. A column out of range is ignored.
void TInforme::QuitarMarca(int Columna, int Numero) {
    Preparar();
    if (Columna < 0 || Columna >= DisenoListado.size()) return;
    DisenoListado[Columna] = SinMarca(DisenoListado[Columna], Numero);
}

// The old marker is taken out and the new one added at the end of the line: setting 5 to "New" in
// "{5}Old{7}30" gives "{7}30{5}New". Markers are found by number, so their order does not matter.
void TInforme::PonerMarca(int Columna, int Numero, const QString& Valor) {
    Preparar();
    if (Columna < 0 || Columna >= DisenoListado.size()) return;
    // A value cannot hold "{": it would start a marker of its own.
    QString v = Valor;
    v.remove(QLatin1Char('{'));
    DisenoListado[Columna] = SinMarca(DisenoListado[Columna], Numero) + QLatin1Char('{') + QString::number(Numero) +
                             QLatin1Char('}') + v;
}

void TInforme::AsignarTitulo(int Columna, const QString& Titulo_) { PonerMarca(Columna, 5, Titulo_); }

// Makes columns into the heading of group 1 to 4. Fields of the first list print on the group line
// without taking part in its key (value 0); fields of the second list form the key and get their
// place in it, 1 to 5. For group 1, "ANO,SER" gives ANO {3}1 and SER {3}2. Anything past the fifth
// name in a list is ignored.
void TInforme::AsignarCabecera(int Grupo, const QString& CabecerasinOrden, const QString& CabeceraconOrden) {
    if (Grupo < 1 || Grupo > 4) return;
    Preparar();
    const int marca = kMarcaNivel[size_t(Grupo - 1)];
    // Earlier headings of this level are removed first, so a second call replaces the first one.
    for (int i = 0; i < DisenoListado.size(); ++i) QuitarMarca(i, marca);
    // The name is compared as it stands in the design, while the names asked for are trimmed and
    // put in upper case; a field written otherwise in marker 4 is not found.
    auto campo = [this](int i) { return LeerMarca(DisenoListado[i], 4); };
    const QStringList sinOrden = CabecerasinOrden.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int k = 0; k < sinOrden.size() && k < 5; ++k)
        for (int i = 0; i < DisenoListado.size(); ++i)
            if (campo(i) == sinOrden[k].trimmed().toUpper()) PonerMarca(i, marca, QStringLiteral("0"));
    // Empty names are kept here, unlike in the first list, so they hold their place: "ANO,,SER"
    // gives the positions 1 and 3.
    const QStringList conOrden = CabeceraconOrden.split(QLatin1Char(','));
    for (int k = 0; k < conOrden.size() && k < 5; ++k) {
        const QString nombre = conOrden[k].trimmed().toUpper();
        if (nombre.isEmpty()) continue;
        for (int i = 0; i < DisenoListado.size(); ++i) {
            if (campo(i) != nombre) continue;
            PonerMarca(i, marca, QString::number(k + 1));
            // The last field of the key moves to the left edge of its level: 1, 30 or 60 for
            // groups 1 to 3. Group 4 keeps the position in the design.
            if (k == conOrden.size() - 1 || k == 4) {
                static const char* izquierda[] = {"1", "30", "60"};
                if (Grupo <= 3) PonerMarca(i, 7, QString::fromLatin1(izquierda[Grupo - 1]));
            }
        }
    }
}

// Writes the limits into Cabecera and not into the working copy, so it has to be called before the
// run's first Preparar to have an effect on it. The name must match exactly, and only the first
// column with that field is changed.
void TInforme::AcotarCampo(const QString& NombreCampo, const QVariant& Desde, const QVariant& Hasta) {
    for (QString& linea : Cabecera) {
        if (LeerMarca(linea, 4) != NombreCampo) continue;
        // Both limits are replaced together. "{" is removed from them because it would start a
        // marker.
        QString l = SinMarca(SinMarca(linea, 11), 12);
        QString d = Desde.toString(), h = Hasta.toString();
        d.remove(QLatin1Char('{'));
        h.remove(QLatin1Char('{'));
        linea = l + QStringLiteral("{11}") + d + QStringLiteral("{12}") + h;
        return;
    }
}

QString TInforme::MarcaTexto(int Columna, int Numero) const {
    if (Columna < 1 || Columna > DisenoListado.size()) return QString();
    return LeerMarca(DisenoListado[Columna - 1], Numero);
}

int TInforme::MarcaEntero(int Columna, int Numero) const { return ValorEntero(MarcaTexto(Columna, Numero)); }

// A flag is set when its text is exactly "*". Marker 28 is not read from the line: whether a link
// is joined is worked out by Unido.
bool TInforme::MarcaLogica(int Columna, int Numero) const {
    if (Numero == 28) return Unido(Columna);
    return MarcaTexto(Columna, Numero) == QLatin1String("*");
}

// The type of the answer depends on the marker: Boolean, integer or text, as the two lists at the
// top of this unit say.
QVariant TInforme::ValorMarca(int Columna, int Numero) const {
    if (MarcaLogicaN(Numero)) return MarcaLogica(Columna, Numero);
    if (MarcaDeEntero(Numero)) return MarcaEntero(Columna, Numero);
    return MarcaTexto(Columna, Numero);
}

// Tells whether the linked text of a column comes joined in the listing's own query. When it is
// false for a linked column, FormatearValorColumna reads the linked record for each row instead.
// Marker 33 switches the join off for one column, and a listing over a given dataset has no query
// to join in.
bool TInforme::Unido(int columna) const {
    if (MarcaTexto(columna, 33) == QLatin1String("*")) return false;
    const int enlazado = MarcaEntero(columna, 13);
    if (enlazado == 0) return false;
    if (FicheroDataSet) return false;
    if (enlazado >= 900 && enlazado <= 950) return false;
    const bool empresa = enlazado >= 1 && enlazado <= 500;
    const bool otra = enlazado > 1000;
    // Puts the full file number together again, as AbrirDatos splits 3012 into application 3 and
    // file 12. From that listing a link to 3040 is joined, one to 4040 belongs to another
    // application and one to 10 to the company files, so neither of those is.
    const int listado = NumAplicacion > 0 ? NumAplicacion * 1000 + Fichero : Fichero;
    if (otra && listado / 1000 != enlazado / 1000) return false;
    if (!(empresa && listado <= 1000) && !(otra && listado > 1000)) return false;
    // The storage kinds differ here: desktop tables of the company and the
    // temporary store are not joined; their linked texts are read row by row.
    if (EsParadox == MfParadox || EsParadox == MfSqlIte || EsParadox == MfMemoria) return false;
    return true;
}

namespace {

// The workstation's temporary folder; the system's one while none is set.
QString CarpetaTemporal(const TAplicacion& app) {
    const QString c = os::RutaReal(app.RutaTemporalesC);
    return c.trimmed().isEmpty() ? QDir::tempPath() : c;
}

}  // namespace

// The name is the filtered title cut to 20 characters, so two listings whose titles begin alike
// write to the same file and the later one replaces the earlier.
QString TInforme::FicheroPDFTemporal() const {
    QString nombre = FiltrarCaracteres(Titulo, 10, 0).left(20).trimmed();
    if (nombre.isEmpty()) nombre = QStringLiteral("Listado");
    return QDir::cleanPath(CarpetaTemporal(App()) + QLatin1Char('/') + nombre + QStringLiteral(".PDF"));
}

QString TInforme::FicheroHojaTemporal() const {
    // The whole title names the spreadsheet, for the user to find it.
    QString nombre = FiltrarCaracteres(Titulo, 10, 0).simplified();
    if (nombre.isEmpty()) nombre = QStringLiteral("Listado");
    return QDir::cleanPath(CarpetaTemporal(App()) + QLatin1Char('/') + nombre + QStringLiteral(".xlsx"));
}

// ---------------------------------------------------------------------------
// Data of the run

void TInforme::AbrirDatos(const QString& Indice) {
    // Whatever an earlier run left is dropped first. RegistrosInforme stays at 0 where the rows
    // are not counted.
    consulta_.reset();
    datos_ = nullptr;
    RegistrosInforme = 0;
    if (FicheroDataSet) {
        // The storage kinds differ here: a given dataset is listed as an in-memory file.
        EsParadox = MfMemoria;
        db::TTablaMemoria& t = *FicheroDataSet;
        const QString nombre = QStringLiteral("Ordenacion");
        // The index of an earlier run may follow another order, so it is removed before the new
        // one is added under the same name.
        if (t.ExisteIndice(nombre)) t.EliminarIndice(nombre);
        const QString indice = Indice.trimmed();
        if (!indice.isEmpty()) {
            // A "-" anywhere makes the whole index descending, and mid(1) then removes the first
            // character, so the sign must come first: "-FEC,COD" becomes "FEC;COD" in descending
            // order.
            if (indice.contains(QLatin1Char('-')))
                t.AnadirIndice(nombre, indice.mid(1).replace(QLatin1Char(','), QLatin1Char(';')),
                               db::ixDescendente | db::ixSinMayusculas);
            else
                t.AnadirIndice(nombre, QString(indice).replace(QLatin1Char(','), QLatin1Char(';')),
                               db::ixSinMayusculas);
            t.SetIndiceActivo(nombre);
        }
        t.First();
        RegistrosInforme = t.RecordCount();
        // The dataset stays with its owner: datos_ merely points to it, and CerrarDatos forgets it
        // without closing it.
        datos_ = FicheroDataSet;
        return;
    }
    // A file of another application of the family: its number within that
    // application, kept with the application number for the next runs.
    if (Fichero > 1000 && Fichero < 99000) {
        NumAplicacion = Fichero / 1000;
        Fichero %= 1000;
        // Remembers the reduced number. On a second run Fichero already reads 12 and not 3012; as
        // it equals this value, the application number is kept. Any other file set in between
        // takes it back to 0.
        ficheroReducido_ = Fichero;
    } else if (Fichero != ficheroReducido_) {
        NumAplicacion = 0;
    }
    const SentenciaListado s = ComponerSQL(Indice);
    TAplicacion& app = App();
    db::TConexion* conexion = nullptr;
    // The storage kinds differ here: the temporary store has a connection of its own.
    if (EsParadox == MfSqlIte) {
        conexion = app.ConexionTemporales.get();
    } else if (auto* tabla = dynamic_cast<db::TTablaBD*>(app.DataSetDeSlot(asignado_))) {
        conexion = &tabla->Conexion();
    }
    // A file that is neither in the temporary store nor in a database table has no connection to
    // run the query on, and the listing is refused.
    if (!conexion) throw db::ErrorBD(QStringLiteral("El fichero %1 no se puede consultar con SQL").arg(Fichero));
    auto consulta = conexion->Consulta(s.Sql, s.Parametros);
    consulta->First();
    // A preview reads its rows once, in order: no row is kept behind the one
    // being laid out, and none is read ahead to count them.
    if (lecturaUnica_) consulta->SoloHaciaDelante();
    consulta_ = std::move(consulta);
    // The storage kinds differ here: only the server databases count the rows.
    if ((EsParadox == MfInterBase || EsParadox == MfSQLServer) && !lecturaUnica_)
        RegistrosInforme = consulta_->RecordCount();
    else if (EsParadox == MfSqlIte)
        RegistrosInforme = 1;
    // Points into the query that consulta_ owns, so both have to be reset together, as CerrarDatos
    // does.
    datos_ = consulta_.get();
}

// Can be called again after the data are closed, which happens when GenerarExcel closes them early
// and its clean-up runs later.
void TInforme::CerrarDatos() {
    if (consulta_) consulta_->Close();
    consulta_.reset();
    datos_ = nullptr;
}

// Without data, past the last row or for an unknown field the answer is an invalid value, not an
// error.
QVariant TInforme::CampoSQL(const QString& Campo) const {
    if (!datos_ || datos_->Eof() || !datos_->ExisteCampo(Campo)) return {};
    const QVariant v = datos_->Valor(Campo);
    if (db::EsValorNulo(v)) {
        // A null of a numeric column reads as 0, of a text column as "".
        const int i = datos_->IndiceCampo(Campo);
        switch (datos_->Campo(i).Tipo) {
        case db::TipoDato::Texto: case db::TipoDato::Memo: return QString();
        case db::TipoDato::Entero: case db::TipoDato::EnteroLargo: return 0;
        case db::TipoDato::Real: case db::TipoDato::Decimal: return 0.0;
        default: return {};
        }
    }
    if (v.typeId() == QMetaType::QString) return v;
    // Integers come back as int when they fit and keep their 64 bits otherwise: 3000000000 is
    // returned as it was read.
    if (db::EsValorEntero(v)) return v.toLongLong() >= INT_MIN && v.toLongLong() <= INT_MAX ? QVariant(v.toInt()) : v;
    if (db::EsValorNumerico(v)) return v.toDouble();
    return {};
}

// Reads a field of the current row in any output. While a spreadsheet is written only the fields
// of the design's columns are known, and any other reads as 0.
QVariant TInforme::CampoInforme(const QString& Campo) const {
    // While a spreadsheet is written, the row buffer answers.
    if (TipoSalida == report::Salida::Hoja) {
        for (const auto& [campo, valor] : filaHoja_)
            if (campo == Campo) return valor;
        return 0;
    }
    return CampoSQL(Campo);
}

// ---------------------------------------------------------------------------
// Cell formatting

void TInforme::FormatearValorColumna(TCelda& Sender, QString& Value) {
    // The order of the steps matters: OnListaTotales sees a total before it is formatted, then the
    // column's type shapes the value, then a linked text is added, and OnListaLinea gets the
    // finished text last, so what it sets is what prints.
    const bool expresion = Sender.Clase == ClaseCelda::Suma;
    const bool dato = Sender.Clase == ClaseCelda::Dato;
    // The tag of a sum carries its column in the last two digits: 107 is the total of column 7 and
    // 1207 its second-level subtotal.
    const int columna = expresion ? Sender.Tag % 100 : Sender.Tag;
    // The names of joined links have tags beyond the last column, so they fail this test and keep
    // the text the query gave.
    const bool valida = columna >= 1 && columna < 100 && columna <= NumeroColumnas();
    double real = 0;
    if (expresion && !LeerReal(Value, real)) Value = QStringLiteral("0");
    // Besides the sums this takes the labels with tags above 200, the second lines of double
    // totals, whose text is a blank until the handler fills it in.
    if ((expresion || Sender.Tag > 200) && OnListaTotales) OnListaTotales(Sender, Value);
    if (valida && (dato || expresion)) {
        const int tipo = MarcaEntero(columna, 9);
        const int m8 = MarcaEntero(columna, 8);
        const int m34 = MarcaEntero(columna, 34);
        const QChar decimal = os::Regional().SeparadorDecimal;
        // Writes up to m34 decimals without trailing zeros and with the locale's separator: 12.50
        // with two decimals reads "12.5" or "12,5".
        auto numero = [&](double x) {
            QString t = QString::number(x, 'f', m34 > 0 ? m34 : 10);
            if (t.contains(QLatin1Char('.'))) {
                while (t.endsWith(QLatin1Char('0'))) t.chop(1);
                if (t.endsWith(QLatin1Char('.'))) t.chop(1);
            }
            if (t == QLatin1String("-0")) t = QStringLiteral("0");
            return t.replace(QLatin1Char('.'), decimal);
        };
        switch (tipo) {
        case 2:
        case 10: {
            // 99 blanks a 0; another marker pads with zeros, a 0 too
            // ("0000"), but a postcode of 0 is none and stays blank.
            const int v = ValorEntero(Value);
            if (v == 0 && (m8 == 99 || (m8 != 0 && ColumnaPostal(MarcaTexto(columna, 4)))))
                Value.clear();
            else if (m8 != 0 && m8 != 99)
                Value = NumeroConCeros(v, m8);
            break;
        }
        case 3:
        case 15: {
            const double v = ValorReal(Value);
            // With neither a zero to blank nor a number of decimals in marker 34, the value stays
            // as it came.
            if (m8 == 99 && v == 0)
                Value.clear();
            else if (m34 != 0)
                Value = numero(Redondear(m34, v));
            break;
        }
        case 4: Value = FechaTexto(ValorEntero(Value)); break;
        case 6: {
            // Marker 8 names the list and the value is the option within it. A pair outside the
            // table gives an empty text instead of reading past its end.
            const int lista = m8, opcion = ValorEntero(Value);
            const TAplicacion& app = App();
            Value = lista >= 0 && lista <= TAplicacion::MaxOpciones && opcion >= 0 &&
                            opcion <= TAplicacion::MaxOpcionesDetalle
                        ? app.Opciones[size_t(lista)][size_t(opcion)]
                        : QString();
            break;
        }
        case 8: {
            // Minutes as hours: 125 gives "02:05h". From 6000 minutes the hours take three digits,
            // "100:00h".
            const int m = ValorEntero(Value);
            if (m8 == 99 && m == 0) {
                Value.clear();
            } else {
                const int h = m / 60, mi = std::abs(m % 60);
                Value = QStringLiteral("%1:%2h").arg(h, m > 5999 ? 3 : 2, 10, QLatin1Char('0')).arg(mi, 2, 10,
                                                                                                   QLatin1Char('0'));
            }
            break;
        }
        case 9: {
            const int v = ValorEntero(Value);
            if (m8 == 99 && v == 0)
                Value.clear();
            else if (v != 0)
                Value = QStringLiteral("%1/%2").arg(v % 100, 2, 10, QLatin1Char('0')).arg(v / 100, 4, 10,
                                                                                         QLatin1Char('0'));
            break;
        }
        case 14: {
            if (Value.isEmpty()) break;
            double v = ValorReal(Value);
            // Marker 99 blanks a zero amount in the rows only; a total of zero is still printed.
            if (dato && m8 == 99 && v == 0) {
                Value.clear();
                break;
            }
            if (m34 != 0) v = Redondear(m34, v);
            // MiaEuros divides by the fixed rate of 166.386 pesetas to the euro, so 1000 prints as
            // 6.01. MiPesetas formats the amount only while the application itself works in
            // pesetas.
            switch (Moneda) {
            case MiDefecto:
            case MiEuros: Value = ImporteTexto(true, v); break;
            case MiPesetas:
                if (App().Moneda == MoPesetas) Value = ImporteTexto(true, v);
                break;
            case MiaEuros: Value = FormatearImporteDecimales(2, Redondear(2, v / 166.386)); break;
            }
            break;
        }
        default: break;
        }
    }
    // Sums and labels end here; linked texts and OnListaLinea concern data cells alone.
    if (!dato) return;
    // The cell is used again for every row, so it is switched on each time; a handler that turns
    // it off below does so for the current row.
    Sender.Activa = true;
    const int m8 = valida ? MarcaEntero(columna, 8) : 0;
    // Linked text read row by row.
    if (valida && !Unido(columna) && MarcaEntero(columna, 13) != 0 && !Value.isEmpty() &&
        Value != QLatin1String("0") && Value != QLatin1String(" ")) {
        const int f = MarcaEntero(columna, 13);
        const QString campo = MarcaTexto(columna, 14).trimmed().toUpper();
        const QString m15 = MarcaTexto(columna, 15).trimmed();
        const QString m20 = MarcaTexto(columna, 20).trimmed();
        // A text that reads as an integer is looked up as one, so a code already padded to "0012"
        // still finds record 12.
        auto clave = [](const QVariant& v) {
            bool ok = false;
            const int n = v.toString().toInt(&ok);
            return ok ? QVariant(n) : v;
        };
        bool hallado = false;
        // The key has one to three parts. With marker 15 empty the column's value is the whole
        // key. Otherwise marker 15 gives the first part, either a constant after "_" ("_1" is 1)
        // or the name of a field in the row, and marker 20, when present, names the field of the
        // middle part.
        if (m15.isEmpty()) {
            hallado = LeerRegistro1(f, clave(Value));
        } else {
            const QVariant k1 = m15.startsWith(QLatin1Char('_')) ? clave(m15.mid(1)) : CampoSQL(m15);
            // With a longer key the last part is read again from the row, since Value has already
            // been formatted for printing.
            const QVariant propio = CampoSQL(MarcaTexto(columna, 4));
            hallado = m20.isEmpty() ? LeerRegistro2(f, k1, propio) : LeerRegistro3(f, k1, CampoSQL(m20), propio);
        }
        if (hallado) {
            QVariant v;
            LeerCampoFichero(f, campo, v);
            QString texto;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                texto = FormatearImporte(v.toDouble());
            else
                texto = db::ValorComoTexto(v);
            // With 99 in marker 8 the linked text replaces the code; otherwise it follows it, as
            // in "12 Name".
            Value = m8 == 99 ? texto : Value + QLatin1Char(' ') + texto;
        } else {
            Value = m8 == 99 ? QStringLiteral("Inexistente") : Value + QStringLiteral(" Inexistente");
        }
    }
    if (OnListaLinea) OnListaLinea(Sender, Value);
    // The name of a joined link follows its code.
    if (Sender.Nombre.startsWith(QLatin1String("REL")) && report_ && valida && !MarcaLogica(columna, 32)) {
        // ConstruirColumnas names the code cell REL followed by the tag of the cell that holds the
        // linked name; that number finds the name cell in the detail or in a group band.
        const int k = Sender.Nombre.mid(3).toInt();
        for (TBanda* b : BandasDatos())
            for (TCelda& nombre : b->Celdas) {
                if (nombre.Clase != ClaseCelda::Dato || nombre.Tag != k) continue;
                const int hueco = MarcaEntero(columna, 31) != 0 ? MarcaEntero(columna, 31) : 40;
                // The name starts where the printed code ends, plus the gap of marker 31 or 40. A
                // code at 100 that measures 30 puts the name at 170; with the next column at 400
                // the name is then 220 wide.
                nombre.Izquierda = Sender.Izquierda + report::AnchoTexto(b->Fuente, Value) / report::kMmPorUnidad + hueco;
                if (!nombre.AutoAjuste) {
                    const int siguiente = columna + 1;
                    if (siguiente > NumeroColumnas()) {
                        nombre.AutoAjuste = true;
                    } else {
                        const int izq = MarcaEntero(siguiente, 7);
                        if (izq > nombre.Izquierda)
                            nombre.Ancho = izq - nombre.Izquierda - 10;
                        else
                            nombre.AutoAjuste = true;
                    }
                }
            }
    }
}

// The bands where data cells can stand. The list is empty until ComponerCon has set report_, which
// it does just before generating.
std::vector<TBanda*> TInforme::BandasDatos() {
    std::vector<TBanda*> r;
    if (!report_) return r;
    r.push_back(&report_->Detalle);
    for (TBanda& g : report_->Grupos) r.push_back(&g);
    return r;
}

// ---------------------------------------------------------------------------
// Layout

namespace {

TCelda Etiqueta(const QString& nombre, const QString& texto, double izquierda, double arriba) {
    TCelda c;
    c.Clase = ClaseCelda::Etiqueta;
    c.Nombre = nombre;
    c.Texto = texto;
    c.Izquierda = izquierda;
    c.Arriba = arriba;
    return c;
}

TCelda Linea(double arriba, double ancho) {
    TCelda c;
    c.Clase = ClaseCelda::Linea;
    c.Arriba = arriba;
    c.Ancho = ancho;
    return c;
}

report::TFuente Fuente(const QString& familia, double tamano, bool negrita = false, bool cursiva = false) {
    report::TFuente f;
    f.Familia = familia;
    f.Tamano = tamano;
    f.Negrita = negrita;
    f.Cursiva = cursiva;
    return f;
}

}  // namespace

// Builds every band and hooks up the report's events. The events keep references to r and to its
// bands, so r must stay where it is until the pages have been generated.
void TInforme::ConstruirInforme(report::TReportBandas& r, const QString&) {
    TAplicacion& app = App();
    // Band metrics by the font size; other sizes keep the previous values.
    switch (TamanoLetra) {
    case 5: met_ = {15, 75, 30}; break;
    case 6: met_ = {20, 90, 40}; break;
    case 7: met_ = {20, 100, 50}; break;
    case 8: met_ = {25, 110, 60}; break;
    case 10: met_ = {30, 120, 70}; break;
    default: break;
    }
    // A first listing in a size without metrics, such as 9, takes those of size 8.
    if (met_.Banda == 0) met_ = {25, 110, 60};
    const double ancho = Horizontal ? 1540 : 1050;
    try {
        r.Titulo = Titulo;
        r.AnchoPagina = Horizontal ? 297 : 210;
        r.AltoPagina = Horizontal ? 210 : 297;
        // MargenInformes shifts the print sideways without changing its width: 3 gives margins of
        // 13 and 12.
        r.MargenIzquierdo = 10 + app.MargenInformes;
        r.MargenDerecho = 15 - app.MargenInformes;
        // Company block, free lines, date, logo and title.
        TBanda& t = r.Titulo1;
        t.Activa = true;
        t.Alto = 150;
        t.Fuente = Fuente(QStringLiteral("Arial"), 8);
        const bool logo = app.LogotipoListado && !app.GraficoListado.isEmpty() &&
                          QFileInfo::exists(os::RutaReal(app.GraficoListado));
        const double izqEmpresa = logo ? 150 : 10;
        // The company block is taken as a whole: once TituloEmpresa is set, all five lines come
        // from the listing, including those left empty.
        const bool propios = !TituloEmpresa.isEmpty();
        const QStringList empresa{propios ? TituloEmpresa : app.Empresa, propios ? TituloDireccion : app.Direccion,
                                  propios ? TituloPoblacion : app.Poblacion, propios ? TituloProvincia : app.Provincia,
                                  propios ? TituloCIF : app.Cif};
        // Each line of the block stands below the one above by that line's
        // own height in its font, so the larger name never covers the address.
        const auto altoLinea = [](const report::TFuente& f) {
            return std::ceil(report::AltoTexto(f, 1000, QStringLiteral("ÁgjÑ")) / report::kMmPorUnidad);
        };
        const char* nombres[] = {"LEmpresa", "LDireccion", "LPoblacion", "LProvincia", "LCIF"};
        double arriba = 3;
        for (int k = 0; k < 5; ++k) {
            TCelda c = Etiqueta(QString::fromLatin1(nombres[k]), empresa[k], izqEmpresa, arriba);
            if (k == 0) {
                c.FuentePropia = true;
                c.Fuente = Fuente(QStringLiteral("Arial"), 10, true);
            }
            arriba += altoLinea(c.FuentePropia ? c.Fuente : t.Fuente);
            t.Anadir(c);
        }
        if (logo) {
            TCelda img;
            img.Clase = ClaseCelda::Imagen;
            img.Nombre = QStringLiteral("Imagen");
            img.Izquierda = 0;
            img.Arriba = 3;
            img.Ancho = 130;
            img.Alto = 85;
            img.Imagen = QImage(os::RutaReal(app.GraficoListado));
            t.Anadir(img);
        }
        const QStringList lineas{Linea1, Linea2, Linea3, Linea4};
        for (int k = 0; k < 4; ++k)
            t.Anadir(Etiqueta(QStringLiteral("LLinea%1").arg(k + 1), lineas[k], Horizontal ? 1100 : 620,
                              3 + k * altoLinea(t.Fuente)));
        QString fecha;
        // A date given by the listing takes the place of today's. The time is added by its own
        // setting, so it can print without a date.
        if (app.FechaListado)
            fecha = !Fecha.isEmpty() ? Fecha : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (app.HoraListado) fecha += QStringLiteral("  ") + QTime::currentTime().toString(QStringLiteral("hh:mm"));
        t.Anadir(Etiqueta(QStringLiteral("LFecha"), fecha, Horizontal ? 1400 : 900, 3));
        // The title stands at 100, or lower when the company lines above reach further down.
        TCelda titulo = Etiqueta(QStringLiteral("LTitulo1"), Titulo, 0, std::max(100.0, arriba));
        titulo.AutoAjuste = false;
        titulo.Ancho = ancho;
        titulo.Alin = Alineacion::Centro;
        titulo.FuentePropia = true;
        titulo.Fuente = Fuente(QStringLiteral("Arial"), 12, true);
        t.Anadir(titulo);
        t.Anadir(Linea(140, ancho));
        r.TituloEnTodas = CabeceraenTodas;
        // Repeated title from page 2 on.
        TBanda& p = r.TituloPagina;
        p.Alto = 30;
        TCelda t2 = titulo;
        t2.Nombre = QStringLiteral("LTitulo2");
        t2.Arriba = 3;
        t2.Fuente.Tamano = 10;
        p.Anadir(t2);
        // Page footer with the page number.
        TBanda& pie = r.PiePagina;
        pie.Activa = true;
        pie.Alto = 30;
        pie.Fuente = Fuente(QStringLiteral("Arial"), 8);
        pie.Anadir(Linea(2, ancho));
        pie.Anadir(Etiqueta(QStringLiteral("LPagina"), QString(), Horizontal ? 1470 : 950, 8));
    } catch (const std::exception&) {
        // A failure while building the headings is shown and the listing goes on with the parts
        // already made.
        ui::Avisos().Aviso(QStringLiteral("Error al crear el Report"), QString());
    }

    // Events of the report.
    r.AlIniciarPagina = [this, &r](int pagina) {
        // Pagina1 is the number of the first page: with 5, the second page shows 6. TotalPaginas
        // counts the real pages and ignores it.
        if (TCelda* l = r.PiePagina.Buscar(QStringLiteral("LPagina")))
            l->Texto = QStringLiteral("Página %1").arg(Pagina1 != 0 ? pagina + Pagina1 - 1 : pagina);
        TotalPaginas = pagina;
    };
    // ComponerCon leaves the repeated title off, and it is switched on when the first page ends,
    // so page 1 shows just the full heading.
    r.AlTerminarPagina = [&r](int) { r.TituloPagina.Activa = true; };
    r.AlImprimirCelda = [this](TCelda& c, QString& v) { FormatearValorColumna(c, v); };
    r.TextoCampo = [](const db::TDataSet& ds, const QString& campo) {
        return report::TextoValorInforme(ds.Valor(campo));
    };

    // Bands.
    const report::TFuente fuente = Fuente(TipoLetra, TamanoLetra);
    TBanda& cab = r.Cabecera;
    cab.Activa = true;
    cab.Fuente = fuente;
    cab.Alto = DobleCabecera ? 60 : 37;
    cab.Anadir(Linea(cab.Alto - 5, ancho));
    const QColor gris(0xE0, 0xE0, 0xE0);
    for (int l = 0; l < 4; ++l) {
        TBanda& g = r.Grupos[size_t(l)];
        g.Fuente = fuente;
        g.Alto = met_.Banda + 6;
        g.Fondo = app.SombraListado ? gris : QColor(Qt::white);
        // Group bands and their footers stay off until ConstruirColumnas places a column in them.
        g.Activa = false;
        TBanda& pg = r.Pies[size_t(l)];
        pg.Fuente = fuente;
        const bool doble = std::array<bool, 4>{DobleTotal1, DobleTotal2, DobleTotal3, DobleTotal4}[size_t(l)];
        pg.Alto = doble ? 2 * met_.Banda + 20 : met_.Banda + 10;
        pg.Activa = false;
        pg.Anadir(Etiqueta(QStringLiteral("EtiquetaTotalGrupo%1").arg(l + 1), QStringLiteral("Total"), 10, 14));
        // Pointers to the members are kept and not copies of the handlers, so a handler assigned
        // after the bands are built is still called.
        std::array<TEventoChequeoCabecera*, 4> cabeceras{&OnChequeoCabecera1, &OnChequeoCabecera2,
                                                         &OnChequeoCabecera3, &OnChequeoCabecera4};
        std::array<TEventoChequeo*, 4> pies{&OnChequeoPie1, &OnChequeoPie2, &OnChequeoPie3, &OnChequeoPie4};
        std::array<int*, 4> contadores{&NumLineasGrupo1, &NumLineasGrupo2, &NumLineasGrupo3, &NumLineasGrupo4};
        // The group's count goes back to 0 at its heading and not at its footer, because the
        // footer still has to print it. SaltodePagina is read after the handler has run, which
        // lets the handler decide on a new page group by group; with SaltoGrupo the first level
        // always starts a page.
        g.AntesDeImprimir = [this, l, cabeceras, contadores, &g]() {
            bool si = true;
            if (*cabeceras[size_t(l)]) (*cabeceras[size_t(l)])(l + 1, si);
            *contadores[size_t(l)] = 0;
            if (l == 0 && !SaltoGrupo) g.NuevaPagina = SaltodePagina;
            return si;
        };
        if (l == 0 && SaltoGrupo) g.NuevaPagina = true;
        pg.AntesDeImprimir = [this, l, pies, contadores, &pg]() {
            bool si = true;
            if (*pies[size_t(l)]) (*pies[size_t(l)])(si);
            if (TCelda* e = pg.Buscar(QStringLiteral("EtiquetaTotalGrupo%1").arg(l + 1))) {
                const int n = *contadores[size_t(l)];
                e->Texto = !SiLineasGrupos ? QString()
                           : n == 1        ? QStringLiteral("(1 registro)")
                                           : QStringLiteral("(%1 registros)").arg(n);
            }
            return si;
        };
    }
    TBanda& det = r.Detalle;
    det.Activa = true;
    det.Fuente = fuente;
    det.Alto = Interlineado == IIDobleEspacio ? 2 * met_.Banda : met_.Banda;
    det.AntesDeImprimir = [this, &det, &app]() {
        bool si = true;
        if (OnChequeoLinea) OnChequeoLinea(si);
        // The first row has NumLineas 0 and is white; the second, fourth and so on are shaded.
        if (app.EfectoPijama) det.Fondo = NumLineas % 2 == 1 ? ui::ColorDesdeBGR(16574690) : QColor(Qt::white);
        return si;
    };
    // One printed row counts for the listing and for the four group levels at once; each group
    // heading clears its own counter.
    det.DespuesDeImprimir = [this]() {
        ++NumLineas;
        ++NumLineasGrupo1;
        ++NumLineasGrupo2;
        ++NumLineasGrupo3;
        ++NumLineasGrupo4;
    };
    TBanda& res = r.Resumen;
    res.Fuente = fuente;
    res.Alto = DobleTotal ? 2 * met_.Banda + 20 : met_.Banda + 10;
    res.Anadir(Linea(2, ancho));
    res.Anadir(Etiqueta(QStringLiteral("EtiquetaTotal"), QStringLiteral("Total"), 10, 14));
    res.AntesDeImprimir = [this, &res]() {
        bool si = true;
        if (OnChequeoTotales) OnChequeoTotales(si);
        if (!NoLineasTotal)
            if (TCelda* e = res.Buscar(QStringLiteral("EtiquetaTotal")))
                e->Texto = NumLineas == 1 ? QStringLiteral("Total (1 registro)")
                                          : QStringLiteral("Total (%1 registros)").arg(NumLineas);
        // Cleared once its text is written, so the next run counts from zero.
        NumLineas = 0;
        return si;
    };
    // Comes last because it uses the metrics and adds its cells to the bands prepared above.
    ConstruirColumnas(r);
}

// Turns each column of the design into cells: a title and a data cell in the detail, or a data
// cell on a group line, and then its cells in the summary and the group footers.
void TInforme::ConstruirColumnas(report::TReportBandas& r) {
    const int n = NumeroColumnas();
    // The tags of total cells add hundreds to the column number and are read back with % 100, so
    // column numbers must stay below 100.
    if (n > 70) throw db::ErrorBD(QStringLiteral("El listado tiene más de 70 columnas"));
    TBanda& cab = r.Cabecera;
    if (DobleCabecera) cab.Anadir(Etiqueta(QString(), TextoDobleCabecera, 3, 3));
    // Set when a level receives its first column. The subtotals below test it in the same pass, so
    // the columns of a group have to come before the columns subtotalled for it.
    std::array<bool, 4> presente{};
    // The names of joined links take the tags after the last column, so they never collide with a
    // column's own.
    int siguienteLibre = n + 1;
    for (int i = 1; i <= n; ++i) {
        const QString campo = MarcaTexto(i, 4).trimmed().toUpper();
        const int izq = MarcaEntero(i, 7);
        const int tipo = MarcaEntero(i, 9);
        const int enlazado = MarcaEntero(i, 13);
        const bool unido = Unido(i);
        const bool ultima = i == n;
        const int izqSiguiente = ultima ? 0 : MarcaEntero(i + 1, 7);
        int nivel = -1;
        // A column marked for several levels goes to the first of them.
        for (int l = 0; l < 4 && nivel < 0; ++l)
            if (!MarcaTexto(i, kMarcaNivel[size_t(l)]).isEmpty()) nivel = l;
        const bool esGrupo = nivel >= 0;

        TCelda titulo = Etiqueta(QString(), MarcaTexto(i, 5), izq, DobleCabecera ? 30 : 3);
        TCelda detalle;
        detalle.Clase = ClaseCelda::Dato;
        detalle.Campo = campo;
        detalle.Tag = i;
        detalle.Izquierda = izq;
        detalle.Arriba = 3;
        detalle.AutoAjuste = false;
        detalle.AjusteLinea = true;
        if (enlazado == 0) {
            if (tipo == 3 || tipo == 13 || tipo == 14 || tipo == 15) {
                titulo.AutoAjuste = false;
                titulo.Ancho = tipo == 15 ? met_.NumeroCorto : met_.Numero;
                titulo.Alin = Alineacion::Derecha;
                detalle.Alin = Alineacion::Derecha;
            } else if (tipo == 4 || tipo == 5) {
                titulo.Alin = Alineacion::Centro;
            }
        }
        // Width of the detail text.
        auto ajusta = [&](TCelda& c) {
            // A column at 100 followed by one at 250 gets a width of 140, leaving 10 free. When
            // the next one does not stand further right, the text takes the width it needs.
            if (izqSiguiente > izq) {
                c.AutoAjuste = false;
                c.Ancho = izqSiguiente - izq - 10;
            } else {
                c.AutoAjuste = true;
            }
        };
        // Marker 32 on a joined link prints the name alone. The code's cell is kept with width 0,
        // and FormatearValorColumna then leaves the name at the column's own position.
        if (unido && MarcaLogica(i, 32)) {
            detalle.AutoAjuste = false;
            detalle.Ancho = 0;
            detalle.Activa = true;
        } else {
            switch (tipo) {
            case 1:
                if (ultima || esGrupo) detalle.AutoAjuste = true; else ajusta(detalle);
                break;
            case 2:
                if (enlazado != 0 && !ultima && !esGrupo) ajusta(detalle); else detalle.AutoAjuste = true;
                break;
            case 3: case 4: case 14: detalle.Ancho = met_.Numero; break;
            case 6:
                if (ultima) detalle.AutoAjuste = true;
                else detalle.Ancho = izqSiguiente - izq - 10;
                break;
            case 8: case 9: detalle.AutoAjuste = true; break;
            case 13:
                if (ultima || esGrupo) detalle.AutoAjuste = true;
                else if (enlazado == 0) detalle.Ancho = met_.Numero;
                else ajusta(detalle);
                break;
            case 15: detalle.Ancho = met_.NumeroCorto; break;
            default: detalle.AutoAjuste = true; break;
            }
        }
        // Right alignment needs a fixed width to align to, so a cell that sizes itself goes back
        // to the left.
        if (detalle.Alin == Alineacion::Derecha && detalle.AutoAjuste) detalle.Alin = Alineacion::Izquierda;
        std::vector<TCelda> textos{detalle};
        if (unido) {
            const int k = siguienteLibre++;
            textos[0].Nombre = QStringLiteral("REL%1").arg(k);
            TCelda nombre;
            nombre.Clase = ClaseCelda::Dato;
            QString tabla = App().NombreTabla(Fichero + NumAplicacion * 1000);
            // The joined field is looked up in the query under the table's name with its last
            // three characters replaced by the linked file's number, such as "040" for 3040,
            // followed by the field in marker 14. The query has to give its columns these same
            // names.
            nombre.Campo = tabla.left(tabla.size() - 3) + Tres(enlazado % 1000) + MarcaTexto(i, 14).trimmed().toUpper();
            nombre.Tag = k;
            nombre.Izquierda = izq;
            nombre.Arriba = 3;
            nombre.AutoAjuste = false;
            nombre.AjusteLinea = true;
            // A first width only; FormatearValorColumna moves and sizes the name after the printed
            // code unless marker 32 is set.
            nombre.Ancho = std::max(10, (izqSiguiente > izq ? izqSiguiente - izq - 10 : 300));
            textos.push_back(nombre);
        }
        if (esGrupo) {
            TBanda& g = r.Grupos[size_t(nivel)];
            // A quantity on a group line keeps its column's width and right
            // edge, under the column's title as the detail figures are.
            const bool cifra = enlazado == 0 && detalle.Alin == Alineacion::Derecha && !detalle.AutoAjuste;
            for (TCelda& c : textos) {
                // The code of a link printed by its name alone keeps width 0.
                const bool soloNombre = unido && MarcaLogica(i, 32) && &c == &textos[0];
                c.AutoAjuste = !soloNombre && !cifra;
                c.FuentePropia = true;
                // The first group level prints in bold, the second in italics and the others
                // plain.
                c.Fuente = Fuente(TipoLetra, TamanoLetra, nivel == 0, nivel == 1);
                c.Alin = cifra ? Alineacion::Derecha : Alineacion::Izquierda;
                g.Anadir(c);
            }
            // Position 1 starts the key of the group and 2 to 5 add to it in the order of the
            // columns. As position 1 replaces the list, its column must come before the others in
            // the design. Position 0 prints on the group line without changing the key.
            const int pos = MarcaEntero(i, kMarcaNivel[size_t(nivel)]);
            if (pos == 1)
                g.Clave = QStringList{campo};
            else if (pos >= 2 && pos <= 5)
                g.Clave << campo;
            g.Activa = true;
            presente[size_t(nivel)] = true;
        } else {
            // Only detail columns get a title in the page heading.
            cab.Anadir(titulo);
            for (TCelda& c : textos) r.Detalle.Anadir(c);
        }
        // Placement of a total cell.
        auto colocar = [&](TCelda& c) {
            c.Izquierda = izq;
            c.Arriba = 14;
            if (tipo == 1 || tipo == 8) {
                c.AutoAjuste = true;
                c.Alin = Alineacion::Izquierda;
            } else if (tipo == 2) {
                c.AutoAjuste = false;
                c.Ancho = 45;
                c.Alin = Alineacion::Izquierda;
            } else {
                c.AutoAjuste = false;
                c.Ancho = tipo == 15 ? met_.NumeroCorto : met_.Numero;
                c.Alin = Alineacion::Derecha;
            }
        };
        const bool sinFuente = MarcaEntero(i, 1) == 4;
        if (MarcaLogica(i, 25)) {
            r.Resumen.Activa = true;
            TCelda t;
            t.Clase = ClaseCelda::Suma;
            t.Campo = campo;
            t.Tag = i + 100;
            // A sum without an expression still passes through OnListaTotales, which can supply
            // its figure.
            t.SinExpresion = sinFuente || tipo == 1;
            colocar(t);
            r.Resumen.Anadir(t);
            if (DobleTotal) {
                TCelda d = Etiqueta(QString(), QStringLiteral(" "), izq, 40);
                d.Tag = i + 200;
                colocar(d);
                d.Arriba = 40;
                r.Resumen.Anadir(d);
            }
        }
        const std::array<bool, 4> dobles{DobleTotal1, DobleTotal2, DobleTotal3, DobleTotal4};
        for (int l = 0; l < 4; ++l) {
            if (!MarcaLogica(i, kMarcaSubtotal[size_t(l)]) || !presente[size_t(l)]) continue;
            TBanda& pie = r.Pies[size_t(l)];
            pie.Activa = true;
            TCelda s;
            if (tipo == 1) {
                s = Etiqueta(QString(), QStringLiteral(" "), izq, 14);
            } else {
                s.Clase = ClaseCelda::Suma;
                s.Campo = campo;
                s.SinExpresion = sinFuente;
                // The subtotal starts again after each footer; the grand total in the summary runs
                // on to the end.
                s.ReiniciarTrasImprimir = true;
                if (l == 0) s.Nombre = QStringLiteral("SUB%1").arg(i);
            }
            s.Tag = i + 1100 + 100 * l;
            colocar(s);
            pie.Anadir(s);
            if (dobles[size_t(l)]) {
                TCelda d = Etiqueta(QString(), QStringLiteral(" "), izq, 40);
                d.Tag = i + 2100 + 100 * l;
                colocar(d);
                d.Arriba = 40;
                pie.Anadir(d);
            }
        }
    }
    // The summary prints the number of records even when no column is totalled.
    if (!NoLineasTotal) r.Resumen.Activa = true;
}

// ---------------------------------------------------------------------------
// Run

bool TInforme::ComponerCon(const QString& Indice, const std::function<void(report::TReportBandas&)>& Generar) {
    Preparar();
    // Closes the data and clears report_ on every way out, an exception included; report_ would
    // otherwise point to bands that no longer exist.
    struct Cierre {
        TInforme* i;
        ~Cierre() {
            i->report_ = nullptr;
            i->CerrarDatos();
        }
    } cierre{this};
    AbrirDatos(Indice);
    report::TReportBandas r;
    ConstruirInforme(r, Indice);
    r.TituloPagina.Activa = false;
    bool imprime = true;
    // The data are open at this point, so the handler can read the first record before it answers.
    if (OnInicioInforme) OnInicioInforme(imprime);
    if (!imprime) return false;
    report_ = &r;
    Generar(r);
    return true;
}

// Keeps all pages in memory. A cancelled run gives a document without pages, which is how Listar
// recognises it.
report::TDocumento TInforme::Componer(const QString& Indice) {
    report::TDocumento d;
    ComponerCon(Indice, [&](report::TReportBandas& r) { d = r.Generar(datos_); });
    return d;
}

// Hands each page to the store as soon as it is laid out, for a preview that reads them back one
// at a time. While lecturaUnica_ is set AbrirDatos reads forward only and skips counting on the
// server databases; Fin clears it even after an error, or later runs would inherit it.
report::TDocumento TInforme::ComponerGuardado(const QString& Indice) {
    report::TDocumento d;
    lecturaUnica_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{lecturaUnica_};
    ComponerCon(Indice, [&](report::TReportBandas& r) {
        // A dataset given by the caller has no query and is read in the normal way.
        r.LecturaUnica = consulta_ != nullptr;
        auto paginas = std::make_shared<report::TPaginasGuardadas>();
        d = r.Generar(datos_, [&paginas](const report::TPagina& p) { paginas->Anadir(p); });
        d.Paginas.clear();
        d.Guardadas = std::move(paginas);
    });
    return d;
}

namespace {

// A PDF written whole aside (by Escribir) and renamed over an older document
// of that name, which stays whole when the writing fails.
void EscribirAparte(const QString& ruta, const std::function<void(const QString& aparte)>& Escribir) {
    const QString aparte = os::NombreAparte(ruta);
    try {
        Escribir(aparte);
    } catch (...) {
        // Whatever went wrong, the partial file is removed and the error goes on to the caller.
        QFile::remove(aparte);
        throw;
    }
    QString error;
    if (!os::ReemplazarFichero(aparte, ruta, &error)) {
        QFile::remove(aparte);
        throw db::ErrorBD(QStringLiteral("No se puede sustituir el fichero %1: %2").arg(ruta, error));
    }
}

}  // namespace

// Writes each page as it is generated, without holding the document in memory. Empezar is called
// after OnInicioInforme has agreed, so a cancelled run shows no progress message and leaves an
// older file untouched.
bool TInforme::ComponerPDF(const QString& Indice, const QString& ruta, const std::function<void()>& Empezar) {
    return ComponerCon(Indice, [&](report::TReportBandas& r) {
        if (Empezar) Empezar();
        EscribirAparte(ruta, [&](const QString& aparte) {
            report::TEscritorPDF pdf(aparte, r.Titulo);
            r.Generar(datos_, [&pdf](const report::TPagina& p) { pdf.Pagina(p); });
            // The file has to be complete before EscribirAparte renames it.
            pdf.Terminar();
        });
    });
}

bool TInforme::EscribirPDFSalida(const report::TDocumento& doc, const QString& ruta) {
    EscribirAparte(ruta, [&doc](const QString& aparte) { report::EscribirPDF(doc, aparte); });
    return true;
}

namespace {

bool EnviarCorreoListado(const QString& Destino, const QString& Asunto, const QString& Mensaje, const QString& Adjunto) {
    const ServiciosInforme& svc = ServiciosListados();
    return svc.EnviarEMail ? svc.EnviarEMail(Destino, Asunto, Mensaje, Adjunto)
                           : EnviarEMail(Destino, Asunto, Mensaje, Adjunto);
}

void Avisar(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }

// A number as the events see it: no trailing zeros, the locale's separator.
QString NumeroTexto(double x, QChar decimal) {
    QString t = QString::number(x, 'f', 10);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), decimal);
}

}  // namespace

void TInforme::SalidaHoja(const QString& Indice) {
    ServiciosInforme& svc = ServiciosListados();
    if (svc.GenerarExcel)
        svc.GenerarExcel(*this, Indice);
    else
        GenerarExcel(Indice);
}

SalidaInforme SalidaDeNumeroListado(int Tipo) {
    SalidaInforme s;
    // 6 is a spreadsheet elsewhere but none of the component's numbers: its
    // report is built and discarded, as for any other number.
    s.Destino = Tipo == 6 ? report::Salida::Ninguna : report::SalidaListado(Tipo);
    // The preview of 1 and 21 only prints; a PDF's keeps every button but the
    // spreadsheet; any other (10) has them all.
    const bool pdf = Tipo == 3 || Tipo == 23;
    s.BotonesPDF = Tipo != 1 && Tipo != 21;
    s.BotonHoja = s.BotonesPDF && !pdf;
    return s;
}

// The same choice for callers that name the destination. The screen preview chosen this way can
// only print, as with number 1.
SalidaInforme SalidaDeListado(report::Salida Destino) {
    SalidaInforme s;
    s.Destino = Destino;
    s.BotonesPDF = Destino != report::Salida::Pantalla;
    s.BotonHoja = s.BotonesPDF && Destino != report::Salida::PDF;
    return s;
}

// The boundary of the component: its callers number the outputs.
void TInforme::Listar(int Tipo, const QString& Indice) { Listar(SalidaDeNumeroListado(Tipo), Indice); }

void TInforme::Listar(const SalidaInforme& Eleccion, const QString& Indice) {
    // Set before anything else because CampoInforme looks at it to know where to read the row.
    TipoSalida = Eleccion.Destino;
    Preparar();
    struct Fin {
        TInforme* i;
        // Runs on every way out, so marker changes made with PonerMarca last for one listing and
        // the next starts from Cabecera.
        ~Fin() { i->Inicializado = false; }
    } fin{this};
    ServiciosInforme& svc = ServiciosListados();
    // The spreadsheet does not use pages, and GenerarExcel calls OnFinalInforme itself, so the run
    // ends here.
    if (Eleccion.Destino == report::Salida::Hoja) {
        SalidaHoja(Indice);
        return;
    }
    // The outputs that only write the PDF file lay the pages straight into it.
    const report::Salida destino = Eleccion.Destino;
    const bool soloPDF =
        destino == report::Salida::PDF || destino == report::Salida::Correo || destino == report::Salida::FicheroPDF;
    bool cancelado = false;
    report::TDocumento doc;
    if (!soloPDF) {
        // The preview window reads each page as it shows it.
        const bool guardado = Eleccion.Destino == report::Salida::Pantalla && !svc.Previsualizar;
        doc = guardado ? ComponerGuardado(Indice) : Componer(Indice);
        if (doc.NumeroPaginas() == 0) return;  // OnInicioInforme cancelled it
    }
    TAplicacion& app = App();
    // Shared by the printer output and the preview's print button.
    auto imprimir = [&app, &svc](const report::TDocumento& d) {
        if (svc.Imprimir)
            svc.Imprimir(d, app.IListados);
        else
            ImprimirListado(d, app.IListados);
    };
    auto previsualizar = [&] {
        if (svc.Previsualizar) {
            svc.Previsualizar(doc, *this);
        } else {
            report::TVentanaPreview v(doc);
            v.setWindowTitle(QStringLiteral("Previsualización del Informe"));
            v.AlImprimir = imprimir;
            if (Eleccion.BotonesPDF) {
                const QString nombre = FiltrarCaracteres(Titulo, 10, 0).left(20).trimmed();
                const QString temporal = QDir::cleanPath(os::RutaReal(app.RutaTemporales));
                v.AlGuardarPDF = [this, &v](const report::TDocumento& d) {
                    QString f = QFileDialog::getSaveFileName(&v, QString(), QString(), QStringLiteral("Documento PDF (*.PDF)"));
                    if (f.isEmpty()) return;
                    // A name typed without an extension gets ".PDF".
                    if (QFileInfo(f).suffix().isEmpty()) f += QStringLiteral(".PDF");
                    try {
                        EscribirPDFSalida(d, f);
                        Avisar(QStringLiteral("Documento PDF guardado correctamente"));
                    } catch (const std::exception& e) {
                        Avisar(QStringLiteral("No se ha podido guardar el documento PDF"), QString::fromUtf8(e.what()));
                    }
                };
                v.AlEnviar = [this, &svc, temporal, nombre](const report::TDocumento& d) {
                    const QString f = temporal + QLatin1Char('/') + nombre + QStringLiteral(".PDF");
                    try {
                        QDir().mkpath(temporal);
                        EscribirPDFSalida(d, f);
                    } catch (const std::exception& e) {
                        Avisar(QStringLiteral("No se ha podido crear el documento PDF"), QString::fromUtf8(e.what()));
                        return;
                    }
                    // Address and subject are kept for the next time even when the dialog is
                    // cancelled. Without a dialog hook the mail goes straight out with the values
                    // of the listing.
                    QString destino = EMail, asunto = Asunto.isEmpty() ? Titulo : Asunto, mensaje;
                    if (svc.DialogoCorreo && !svc.DialogoCorreo(destino, asunto, mensaje)) {
                        EMail = destino;
                        Asunto = asunto;
                        return;
                    }
                    EMail = destino;
                    Asunto = asunto;
                    EnviarCorreoListado(destino, asunto, mensaje, f);
                };
                v.AlAbrirExterno = [this, &v, temporal, nombre](const report::TDocumento& d) {
                    // The "_E" keeps this file apart from the one written for mailing, so opening
                    // one does not overwrite the other.
                    const QString f = temporal + QLatin1Char('/') + nombre + QStringLiteral("_E.PDF");
                    try {
                        QDir().mkpath(temporal);
                        if (!EscribirPDFSalida(d, f)) throw db::ErrorBD(f);
                    } catch (const std::exception&) {
                        Avisar(QStringLiteral("Error al abrir el Fichero"));
                        return;
                    }
                    TDatosVisorPDF datos;
                    InicializarDatosVisorPDF(datos);
                    datos.FicheroPDF = f;
                    datos.VisorExterno = true;
                    VisualizarPDF(datos);
                    v.close();
                };
                if (Eleccion.BotonHoja)
                    v.AlExportar = [this, &v, Indice](const report::TDocumento&) {
                        v.close();
                        // The data are read again for the spreadsheet. TipoSalida must say Hoja
                        // meanwhile, since CampoInforme answers from the row buffer only then, and
                        // it is restored on both ways out. The design is still the prepared one,
                        // because Listar has not finished.
                        const report::Salida anterior = TipoSalida;
                        TipoSalida = report::Salida::Hoja;
                        try {
                            SalidaHoja(Indice);
                        } catch (...) {
                            TipoSalida = anterior;
                            throw;
                        }
                        TipoSalida = anterior;
                    };
            }
            v.ActualizarBotones();
            v.exec();
        }
    };
    // Writes the PDF of the run; false (and the reason shown) when it
    // cannot be written.
    auto pdf = [&](const QString& ruta, const QString& mensaje) {
        // Remembers whether the message was really opened, so it is closed only in that case. For
        // outputs that only write the file, opening waits until ComponerPDF calls abrir.
        bool abierto = false;
        const auto abrir = [&] {
            abierto = !mensaje.isEmpty();
            if (abierto && svc.AbrirMensaje) svc.AbrirMensaje(mensaje);
        };
        if (!soloPDF) abrir();
        bool escrito = false;
        QString motivo;
        try {
            if (ruta.trimmed().isEmpty()) throw db::ErrorBD(QStringLiteral("No se ha indicado el fichero PDF"));
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            if (soloPDF) {
                escrito = ComponerPDF(Indice, ruta, abrir);
                // A cancelled run is not a failure: no notice is shown, and OnFinalInforme is
                // skipped below.
                cancelado = !escrito;  // OnInicioInforme cancelled it
            } else {
                escrito = EscribirPDFSalida(doc, ruta);
                if (!escrito) motivo = QStringLiteral("No se puede sustituir el fichero ") + ruta;
            }
        } catch (const db::ErrorBD& e) {
            motivo = e.Mensaje();
        } catch (const std::exception& e) {
            motivo = QString::fromLocal8Bit(e.what());
        }
        if (abierto && svc.CerrarMensaje) svc.CerrarMensaje();
        if (!escrito && !cancelado) Avisar(QStringLiteral("No se ha podido crear el documento PDF"), motivo);
        return escrito;
    };
    switch (Eleccion.Destino) {
    case report::Salida::Pantalla: previsualizar(); break;
    case report::Salida::Impresora:
        // A missing printer or another database error is shown here, and the run still ends
        // through OnFinalInforme.
        try {
            imprimir(doc);
        } catch (const db::ErrorBD& e) {
            Avisar(e.Mensaje());
        }
        break;
    case report::Salida::PDF: {
        // The PDF file is written and shown: in the user's reader when the
        // workstation says so, otherwise in the PDF viewer, whose buttons
        // save, print and mail it.
        const QString ruta = FicheroPDFTemporal();
        if (!pdf(ruta, QStringLiteral("Generando documento PDF..."))) break;
        if (svc.MostrarPDF) {
            svc.MostrarPDF(ruta, Titulo);
        } else {
            TDatosVisorPDF d;
            InicializarDatosVisorPDF(d);
            d.FicheroPDF = ruta;
            d.TipoPreview = 3;
            // The listing's own address and subject go first; the workstation's default address
            // and the title fill in for them.
            d.DirMail = EMail.isEmpty() ? app.EMailEnvioDefecto : EMail;
            d.Asunto = Asunto.isEmpty() ? Titulo : Asunto;
            d.NombreDocumentoGrabar = QFileInfo(ruta).fileName();
            VisualizarPDF(d);
        }
        break;
    }
    case report::Salida::Correo: {
        const QString ruta = FicheroPDFTemporal();
        if (!pdf(ruta, QStringLiteral("Preparando documento adjunto..."))) break;
        bool enviar = true;
        // The dialog's values go back into the members, from where the sending below takes them;
        // they stay there even when the user declines. Without the window the mail is sent with
        // what the listing already holds.
        if (VentanaCorreo) {
            QString destino = EMail.isEmpty() ? app.EMailEnvioDefecto : EMail;
            QString asunto = Asunto.isEmpty() ? Titulo : Asunto;
            QString mensaje = Mensaje;
            enviar = svc.DialogoCorreo ? svc.DialogoCorreo(destino, asunto, mensaje) : true;
            EMail = destino;
            Asunto = asunto;
            Mensaje = mensaje;
        }
        if (enviar)
            EnviarCorreoListado(EMail.isEmpty() ? app.EMailEnvioDefecto : EMail, Asunto.isEmpty() ? Titulo : Asunto,
                                Mensaje, ruta);
        break;
    }
    // An empty message means no progress window; the path comes from the caller, and an empty one
    // is refused with a notice.
    case report::Salida::FicheroPDF: pdf(RutaPDF, QString()); break;
    default: break;
    }
    if (cancelado) return;
    // Reached also when the PDF could not be written, as that has already been reported; only a
    // cancelled run leaves before it.
    if (OnFinalInforme) OnFinalInforme();
}

// ---------------------------------------------------------------------------
// Spreadsheet

void TInforme::GenerarExcel(const QString& Clave) {
    Preparar();
    TAplicacion& app = App();
    ServiciosInforme& svc = ServiciosListados();
    // One value of the row buffer. The list of entries and filaHoja_ run in parallel, entry k
    // describing value k, so both must be filled in the same order.
    struct Entrada {
        QString Campo;
        int Columna = 0;  // sheet column from 1; 0 not written
        int Tipo = 0, Opciones = 0, Linea = 0;
        bool Suma = false;
        int Enlazado = 0;  // linked entry: file, key source, field
        QString Fuente, CampoEnlazado;
    };
    // Built before anything is shown: a design beyond the row buffer is refused.
    std::vector<Entrada> entradas;
    {
        int libre = 0;
        for (int i = 1; i <= NumeroColumnas(); ++i) {
            Entrada e;
            e.Campo = MarcaTexto(i, 4).trimmed().toUpper();
            e.Tipo = MarcaEntero(i, 9);
            e.Opciones = MarcaEntero(i, 8);
            e.Linea = i;
            // Left position 2000 marks a hidden column: it is read and shown to the handlers but
            // takes no place in the sheet. With the second of three plain columns hidden, the
            // others go to sheet columns 1 and 2.
            const bool oculta = MarcaEntero(i, 7) == 2000;
            if (!oculta) e.Columna = ++libre;
            e.Suma = MarcaLogica(i, 25) && !oculta;
            entradas.push_back(e);
            if (MarcaEntero(i, 13) != 0) {
                // A linked column gives two entries side by side, its code and then the linked
                // text. Linea 0 marks the second one, which has no title and is not passed to
                // OnListaLinea.
                Entrada l = e;
                l.Linea = 0;
                l.Suma = false;
                l.Columna = oculta ? 0 : ++libre;
                l.Enlazado = MarcaEntero(i, 13);
                l.Fuente = MarcaTexto(i, 15).trimmed();
                l.CampoEnlazado = MarcaTexto(i, 14).trimmed().toUpper();
                entradas.push_back(l);
            }
        }
        // Hidden columns and linked texts count as well: 26 linked columns make 52 entries and are
        // refused.
        if (entradas.size() > 50)
            throw db::ErrorBD(QStringLiteral("El listado tiene demasiadas columnas para la hoja de cálculo"));
    }

    office::THojaCalc hoja(app.OpenOffice ? office::thcOpenOffice : office::thcExcel, false);
    bool si = true;
    if (OnInicioInforme) OnInicioInforme(si);  // its answer is not consulted here
    const QString aviso = hoja.IsOpenOffice() ? QStringLiteral("Generando hoja de cálculo Open Office")
                                              : QStringLiteral("Generando hoja de cálculo Excel");
    // The progress message: the run's hooks when given, else the progress
    // window with its cancel button.
    struct Progreso {
        TInforme* i;
        ServiciosInforme& s;
        bool abierto = true;
        bool Cancelado(int fila) const {
            // Only the built-in progress window can cancel; with a message hook the run goes on to
            // the last record.
            return !s.AbrirMensaje && ActualizarMensaje(QStringLiteral("linea : ") + QString::number(fila));
        }
        void Cerrar() {
            if (!abierto) return;
            abierto = false;
            if (s.AbrirMensaje) {
                if (s.CerrarMensaje) s.CerrarMensaje();
            } else {
                CerrarMensaje();
            }
        }
        // Whatever ends the run, the data are closed, the row buffer emptied and the message
        // removed. Cerrar acts once, so calling it earlier does no harm.
        ~Progreso() {
            i->CerrarDatos();
            i->filaHoja_.clear();
            Cerrar();
        }
    } progreso{this, svc};
    if (svc.AbrirMensaje)
        svc.AbrirMensaje(aviso);
    else
        AbrirMensaje(aviso, true);

    hoja.ActivateSheetByIndex(1);
    hoja.SetActiveSheetName(QStringLiteral("Datos"));
    // r is the last row used. Without free lines the title is on row 2, the column titles on row 4
    // and the first record on row 6; each free line moves them all down by one.
    int r = 0, lineas = 0;
    for (const QString* l : {&Linea1, &Linea2, &Linea3, &Linea4})
        if (!l->isEmpty()) {
            hoja.SetCellText(++r, 6, *l);
            ++lineas;
        }
    r += 2;
    hoja.SetCellText(r, 1, Titulo);
    hoja.FontSize(r, 1, 14);
    hoja.Bold(r, 1);
    hoja.FontColor(r, 1, 0xFF0000);
    r += 2;
    for (const Entrada& e : entradas) {
        if (e.Columna == 0 || e.Linea == 0) continue;
        // The apostrophe makes the sheet take the title as text, even if it looks like a number or
        // a formula.
        hoja.SetCellText(r, e.Columna, QLatin1Char('\'') + MarcaTexto(e.Linea, 5));
        hoja.Bold(r, e.Columna);
        hoja.Italic(r, e.Columna);
        hoja.Underline(r, e.Columna);
        hoja.FontColor(r, e.Columna, 255);
    }
    for (const Entrada& e : entradas) {
        if (e.Columna == 0) continue;
        if (e.Tipo == 1) hoja.ColumnWidth(e.Columna, 30);
        else if (e.Tipo == 2) hoja.ColumnWidth(e.Columna, 8);
        else if (e.Tipo == 14) hoja.ColumnWidth(e.Columna, 12);
    }

    // The same rows as the printed listing: its conditions, bound, and its order.
    AbrirDatos(Clave);
    // Leaves an empty row between the column titles and the records.
    ++r;
    const QChar decimal = os::Regional().SeparadorDecimal;
    // The handlers get this one cell in every call, with its class and tag set. What they change
    // in it has no effect on the sheet; only the value counts.
    report::TCelda celda;
    celda.Clase = ClaseCelda::Dato;
    bool cancelado = false;
    // The name of the linked record of an entry; false when there is none.
    auto enlazado = [this](const Entrada& e, const QVariant& valor, QString& texto) {
        bool hallado = false;
        // The key is built as on paper, with a constant after "_" or another field as its first
        // part. That field is looked for in the row buffer, so it has to be a column of the design
        // itself, though it may be a hidden one.
        if (e.Fuente.startsWith(QLatin1Char('_'))) {
            hallado = LeerRegistro2(e.Enlazado, e.Fuente.mid(1), valor);
        } else if (!e.Fuente.isEmpty()) {
            QVariant fuente;
            for (const auto& [c, x] : filaHoja_)
                if (c == e.Fuente.toUpper()) {
                    fuente = x;
                    break;
                }
            hallado = LeerRegistro2(e.Enlazado, fuente, valor);
        } else {
            hallado = LeerRegistro1(e.Enlazado, valor);
        }
        if (!hallado) return false;
        QVariant x;
        LeerCampoFichero(e.Enlazado, e.CampoEnlazado, x);
        texto = db::ValorComoTexto(x);
        return true;
    };
    for (datos_->First(); !datos_->Eof(); datos_->Next()) {
        // The whole row is buffered before any handler runs, so CampoInforme can answer for every
        // column of the design, also for those further right.
        filaHoja_.clear();
        for (const Entrada& e : entradas) {
            const QVariant v = CampoSQL(e.Campo);
            switch (e.Tipo) {
            case 1: case 5: filaHoja_.emplace_back(e.Campo, db::ValorComoTexto(v)); break;
            case 2: case 4: case 6: case 8: case 9: case 10: filaHoja_.emplace_back(e.Campo, ValorEntero(v.toString())); break;
            case 3: case 13: case 14: case 15: filaHoja_.emplace_back(e.Campo, v.toDouble()); break;
            default: filaHoja_.emplace_back(e.Campo, v); break;
            }
        }
        bool imprime = true;
        if (OnChequeoLinea) OnChequeoLinea(imprime);
        // A refused record does not use up a sheet row, since r moves on after this test.
        if (!imprime) continue;
        ++r;
        if (progreso.Cancelado(r)) {
            cancelado = true;
            break;
        }
        for (size_t k = 0; k < entradas.size(); ++k) {
            const Entrada& e = entradas[k];
            const QVariant& leido = filaHoja_[k].second;
            // Real numbers reach the handler without trailing zeros and with the locale's
            // separator.
            QString valor = leido.typeId() == QMetaType::Double ? NumeroTexto(leido.toDouble(), decimal) : leido.toString();
            if (e.Linea > 0 && OnListaLinea) {
                celda.Tag = e.Linea;
                OnListaLinea(celda, valor);
            }
            // Hidden columns leave here, after their handler has run.
            if (e.Columna == 0) continue;
            const int c = e.Columna;
            switch (e.Tipo) {
            case 1: case 5:
                if (e.Enlazado != 0) {
                    hoja.ColumnWidth(c, 35);
                    QString t;
                    if (enlazado(e, valor, t))
                        hoja.SetCellText(r, c, (!e.Fuente.isEmpty() && !e.Fuente.startsWith(QLatin1Char('_')) ? QStringLiteral("'") : QString()) + t);
                } else {
                    // The text mark once: a handler's value may carry it already.
                    hoja.SetCellText(r, c, valor.startsWith(QLatin1Char('\'')) ? valor : QLatin1Char('\'') + valor);
                }
                break;
            case 4: {
                int f = ValorEntero(valor);
                // A number with fewer than eight digits cannot hold a full date and is sent as 0.
                if (f < 10000000) f = 0;
                hoja.SendDate(r, c, f);
                break;
            }
            case 6: {
                const int o = ValorEntero(valor);
                // Option 0 leaves the cell empty, while the printed listing shows the text of that
                // option.
                if (o != 0 && e.Opciones >= 0 && e.Opciones <= TAplicacion::MaxOpciones && o > 0 &&
                    o <= TAplicacion::MaxOpcionesDetalle)
                    hoja.SetCellText(r, c, app.Opciones[size_t(e.Opciones)][size_t(o)]);
                break;
            }
            case 8: {
                const int m = ValorEntero(valor);
                // Zero minutes leave the cell empty, and the closing "h" of the printed form is
                // dropped.
                if (m != 0) {
                    QString t = MinutosHoraTexto(m);
                    if (t.endsWith(QLatin1Char('h'))) t.chop(1);
                    hoja.SetCellText(r, c, t);
                }
                break;
            }
            case 2: case 9: case 10:
                if (e.Enlazado != 0) {
                    hoja.ColumnWidth(c, 35);
                    QString t;
                    if (enlazado(e, valor, t)) hoja.SetCellText(r, c, t);
                } else if (const int ceros = e.Tipo != 9 ? e.Opciones : 0; ceros != 0 && ceros != 99) {
                    // A code padded with zeros (a postcode "08001", a month-day
                    // "0105", a 0 as "0000") keeps them: written as text, never
                    // as the bare number, as the listing shows it; a postcode
                    // of 0 is none and leaves the cell empty.
                    if (const int v = ValorEntero(valor); v != 0 || !ColumnaPostal(e.Campo))
                        hoja.SetCellText(r, c, QLatin1Char('\'') + NumeroConCeros(v, ceros));
                } else {
                    hoja.SetCellText(r, c, valor.trimmed());
                }
                break;
            case 3: case 13: case 14: case 15:
                hoja.SendMoney(r, c, ValorReal(FiltrarCaracteres(valor, 9, 0)), false);
                break;
            default: break;
            }
        }
    }
    CerrarDatos();
    if (!cancelado) {
        // Totals two rows below the last record, as formulas over the records.
        const int primera = 6 + lineas, total = r + 2;
        for (const Entrada& e : entradas) {
            if (!e.Suma) continue;
            QString texto = QStringLiteral("0");
            if (OnListaTotales) {
                celda.Tag = e.Linea + 100;
                // The tag is the one of the printed total. A handler can give its own formula, in
                // which #NL# stands for the total row: "=B#NL#*2" becomes "=B10*2". A text that
                // does not start with "=" is ignored and the sum is written.
                OnListaTotales(celda, texto);
            }
            const QString letras = office::LetraColumna(e.Columna - 1);
            const QString formula = texto.startsWith(QLatin1Char('='))
                                        ? QString(texto).replace(QStringLiteral("#NL#"), QString::number(total))
                                        : QStringLiteral("=SUM(%1%2:%1%3)").arg(letras).arg(primera).arg(r);
            hoja.SetCellFormula(total, e.Columna, formula);
        }
    }
    progreso.Cerrar();
    // Called after a cancelled run too, unlike in the paged outputs.
    if (OnFinalInforme) OnFinalInforme();
    hoja.SelectedCell(1, 1);
    // A cancelled run writes nothing.
    if (cancelado) return;
    const QString fichero = FicheroHojaTemporal();
    QDir().mkpath(QFileInfo(fichero).absolutePath());
    hoja.SaveDocAs(fichero);
    bool abierto = false;
    if (svc.AbrirFichero) {
        abierto = svc.AbrirFichero(fichero);
    } else {
        try {
            hoja.SetVisible(true);
            abierto = true;
        } catch (const db::ErrorBD&) {
            // Not shown: the message below names the file written.
        }
    }
    if (!abierto) Avisar(QStringLiteral("Se ha generado la hoja de cálculo"), fichero);
}

// The printer asked for goes first, then the default one, each only if it is installed, and then
// the first of the list. The answer is empty only when the list is empty or its first name is.
QString ImpresoraListado(const QString& Impresora, const QStringList& Instaladas, const QString& Defecto) {
    if (Instaladas.isEmpty()) return QString();
    if (!Impresora.isEmpty() && Instaladas.contains(Impresora)) return Impresora;
    if (!Defecto.isEmpty() && Instaladas.contains(Defecto)) return Defecto;
    return Instaladas.first();
}

QString ImpresoraDocumento(const QString& Impresora) {
    const ServiciosInforme& svc = ServiciosListados();
    const QStringList instaladas = svc.ImpresorasInstaladas ? svc.ImpresorasInstaladas() : QPrinterInfo::availablePrinterNames();
    if (instaladas.isEmpty()) throw db::ErrorBD(QString::fromUtf8(kSinImpresora));
    // A printer named by the caller is returned as it is, even when it is not installed;
    // ImprimirListado instead falls back to another one.
    if (!Impresora.trimmed().isEmpty()) return Impresora;
    const QString nombre = ImpresoraListado(QString(), instaladas, QPrinterInfo::defaultPrinterName());
    if (nombre.isEmpty()) throw db::ErrorBD(QString::fromUtf8(kSinImpresora));
    return nombre;
}

void ImprimirListado(const report::TDocumento& Documento, const QString& Impresora) {
    const ServiciosInforme& svc = ServiciosListados();
    const QStringList instaladas = svc.ImpresorasInstaladas ? svc.ImpresorasInstaladas() : QPrinterInfo::availablePrinterNames();
    const QString nombre = ImpresoraListado(Impresora, instaladas, QPrinterInfo::defaultPrinterName());
    // Refused before the printer object is created; Listar shows this error when the printer is
    // the chosen output.
    if (nombre.isEmpty()) throw db::ErrorBD(QString::fromUtf8(kSinImpresora));
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(nombre);
    report::Imprimir(Documento, p);
}

}  // namespace vkt
