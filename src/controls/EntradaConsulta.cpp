/*
 * Runs a lookup field: a code box, a button that opens a list window and a read-only box for the
 * description. A code that is typed, set by a form or picked in the window ends in SetText, which
 * hands it to LeerFichero to search the looked-up file and then show the description or refuse the
 * code. RefrescarFicherosTemporales has to bind the file and its key columns first, and
 * LeerFichero calls it when no table is bound yet. fText holds the accepted code, fV its value for
 * long numbers, and EsParadox together with FicheroDataSet decides which table is read. DoEnter
 * and DoExit frame a visit to the field, with FCambiado carrying whether the code changed during
 * it.
 */
#include "controls/EntradaConsulta.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "controls/ConversionesEntrada.h"
#include "controls/EnlaceBarra.h"
#include "data/Comprobaciones.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"

namespace vkt {

// Starts as an empty std::function. ClickenBoton tests it before the call, because calling an
// empty one throws.
std::function<void(TEntradaConsulta&, DatosVentanaConsulta&)> TEntradaConsulta::VentanaConsulta;
// With the year in the leading digits, plain integer comparison puts days in order: day 7 of month
// 3 gives 307 in the last four digits, below day 1 of month 4 with 401.
std::function<int()> TEntradaConsulta::Hoy = [] {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
};

using db::EsValorNulo;
using db::EsValorNumerico;

namespace {

// Joins the two values of a two-part key into the one string that LeerFichero passes to the read
// functions.
const QChar kSep(0x00FF);

// A disabled lookup keeps the platform's disabled look.
void ColorFondo(QWidget* w, int bgr) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::Base, ui::ColorDesdeBGR(bgr));
    w->setPalette(p);
}

void ColorTexto(QWidget* w, int bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(bgr));
    p.setColor(QPalette::Text, ui::ColorDesdeBGR(bgr));
    w->setPalette(p);
}

// The constants are in blue-green-red order, so the low byte is red: 0x0000FF is pure red. Any
// colour without a case falls back to the caller's normal colour.
int ColorEtiqueta(ColoresEtiqueta c, int normal) {
    switch (c) {
    case ceRojo: return 0x0000FF;
    case ceVerde: return 0x008000;
    case ceNegro: return 0;
    case ceGris: return 0x808080;
    default: return normal;
    }
}

// The storage type of a bound field object of an open file.
db::TipoDato TipoCampo(const CampoPersistente& c) {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app) return db::TipoDato::Desconocido;
    const db::TDataSet* d = app->DataSetDeSlot(c.Slot);
    if (!d) return db::TipoDato::Desconocido;
    // A column that is not in the open file gives a negative index and so an unknown type, which
    // ValorClaveTexto turns into an empty key.
    const int i = d->IndiceCampo(c.Campo);
    return i < 0 ? db::TipoDato::Desconocido : d->Campo(i).Tipo;
}

}  // namespace

TEntradaConsulta::TEntradaConsulta(QWidget* padre) : TEntrada(padre) {
    Boton = new TBotonGrafico(this);
    Boton->setObjectName(QStringLiteral("Boton"));
    // Without a focus policy, a click on the button leaves the keyboard focus in the code box, so
    // pressing it does not by itself end the visit.
    Boton->setFocusPolicy(Qt::NoFocus);
    Boton->setText(QStringLiteral(".. F12"));
    QFont f(QStringLiteral("Arial"), 6);
    f.setBold(true);
    Boton->setFont(f);
    Boton->resize(30, 21);
    QObject::connect(Boton, &QToolButton::clicked, this, [this] { ClickenBoton(); });
    Salida = new TEditVKT(this);
    Salida->setObjectName(QStringLiteral("Salida"));
    Salida->setEnabled(false);
    Salida->setFocusPolicy(Qt::NoFocus);
    Salida->resize(widthSalida, Edicion->height());
    ColocarControles();
}

// Turns the number in Barra into the bar object. The result can be null, so the callers test it
// before use.
EnlaceBarra* TEntradaConsulta::Barra_() const { return BarraDelControl(this, Barra); }

void TEntradaConsulta::ColocarControles() {
    TEntrada::ColocarControles();
    ColocarBotonSalida();
}

// Places the button and the description box to the right of the code box with one-pixel gaps. With
// the code box at x 100, 60 wide, and a button of 30, the button goes to 161 and the description
// to 192.
void TEntradaConsulta::ColocarBotonSalida() {
    if (!Boton || !Salida) return;
    // The resize further down raises resizeEvent, which would enter this method again; the flag
    // stops that and also silences eventFilter meanwhile.
    colocando = true;
    const int izquierda = Edicion->x();
    const int arriba = Edicion->y();
    const int anchoBoton = noVisualizarBoton ? 0 : Boton->width();
    Boton->setVisible(!noVisualizarBoton);
    Boton->move(izquierda + Edicion->width() + 1, arriba);
    Salida->move(izquierda + Edicion->width() + anchoBoton + 2, arriba);
    Salida->setVisible(widthSalida > 1);
    const int anchoSalida = widthSalida > 1 ? widthSalida : 0;
    // A caption on the left takes up width of its own, so TituloEsp is added in that case. Hidden
    // parts count as 0, but the three pixels for gaps stay.
    const int ancho = TituloPos() == Izquierda ? Edicion->width() + anchoBoton + anchoSalida + TituloEsp() + 3
                                               : Edicion->width() + anchoBoton + anchoSalida + 3;
    resize(ancho, height());
    colocando = false;
}

void TEntradaConsulta::resizeEvent(QResizeEvent* evento) {
    TEntrada::resizeEvent(evento);
    if (!colocando) ColocarBotonSalida();
}

void TEntradaConsulta::showEvent(QShowEvent* evento) {
    TEntrada::showEvent(evento);
    ColocarBotonSalida();
}

bool TEntradaConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    // Reacts to moves and resizes of the code box made elsewhere. The event still goes on to
    // TEntrada, whose answer is the one returned.
    if (objeto == Edicion && !colocando && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
        ColocarBotonSalida();
    return TEntrada::eventFilter(objeto, evento);
}

int TEntradaConsulta::WidthSalida() const { return widthSalida; }

void TEntradaConsulta::SetNoVisualizarBoton(bool Valor) {
    noVisualizarBoton = Valor;
    // The button is sized before the layout runs, because ColocarBotonSalida reads its width to
    // place the description box.
    AjustarBoton();
    ColocarControles();
}

void TEntradaConsulta::SetBotonPequeno(bool Valor) {
    botonPequeno = Valor;
    AjustarBoton();
    ColocarControles();
}

void TEntradaConsulta::SetTamano(TTamano Valor) {
    // The base class takes the size first: AjustarBoton below asks Tamano() for it, and the
    // description box copies the height of the code box.
    TEntrada::SetTamano(Valor);
    // Indexed directly by the TTamano value, so the order and number of entries must match that
    // enumeration.
    static const int puntos[] = {8, 12, 7, 7};
    QFont f(QStringLiteral("Verdana"), puntos[Valor]);
    Salida->setFont(f);
    Salida->setFrame(Valor != TaSuperpequeno);
    Salida->resize(Salida->width(), Edicion->height());
    AjustarBoton();
    ColocarControles();
}

// The first matching case wins: hiding beats every size, and the very small size beats
// botonPequeno. A hidden button shrinks to width 0 but keeps its height and text.
void TEntradaConsulta::AjustarBoton() {
    if (noVisualizarBoton) {
        Boton->resize(0, Boton->height());
    } else if (Tamano() == TaSuperpequeno) {
        Boton->setText(QStringLiteral("F12"));
        Boton->resize(20, 13);
    } else if (botonPequeno) {
        Boton->setText(QStringLiteral("F12"));
        Boton->resize(20, 21);
    } else {
        Boton->setText(QStringLiteral(".. F12"));
        Boton->resize(30, Tamano() == TaPequeno ? 19 : 21);
    }
}

void TEntradaConsulta::SetWidthSalida(int Valor) {
    widthSalida = Valor;
    Salida->resize(Valor > 1 ? Valor : 1, Salida->height());
    ColocarControles();
}

void TEntradaConsulta::SetTipo(TTipoConsulta Valor) {
    tipoConsulta = Valor;
    // Indexed by TTipoConsulta, so the entries must stay in the order text, integer, long integer,
    // NIF. A new lookup type needs its entry here.
    static const TEntradaTipo base[] = {Texto, Entero, EnteroLargo, NIF};
    TEntrada::SetTipo(base[Valor]);
}

void TEntradaConsulta::SetEntradaEspecial(TEntradaEspecial Valor) {
    // Setting the same rule twice must not append its condition to SQLGrid a second time.
    if (Valor == entradaEspecial) return;
    entradaEspecial = Valor;
    QString condicion;
    switch (Valor) {
    case ecEmpresa: condicion = QStringLiteral("(BAJ<>'*' OR BAJ IS NULL)"); break;
    case ecSubcuenta: condicion = QStringLiteral("(NOACT<>'*' OR NOACT IS NULL)"); break;
    case ecUsuario: {
        const QString d = QString::number(Hoy());
        // Active means started on or before today and either without an end (BAJ 0) or ending
        // today or later. LeerFichero applies the same limits to a typed code, so the list and the
        // check agree.
        condicion = QStringLiteral("(ALT<=") + d + QStringLiteral(" AND (BAJ=0 OR BAJ>=") + d + QStringLiteral("))");
        break;
    }
    default: return;
    }
    // Each condition carries its own outer brackets; without them the AND would bind tighter than
    // their OR and let rows past the existing filter.
    SQLGrid = SQLGrid.isEmpty() ? condicion : SQLGrid + QStringLiteral(" AND ") + condicion;
}

// ---- value ----------------------------------------------------------------

void TEntradaConsulta::SetText(const QString& Valor) {
    // An unchanged text returns here without reading the file again.
    if (Valor == fText) return;
    fText = Valor;
    // Raised around the writes this class makes to the code box, and lowered straight after, to
    // mark them as not typed by the user.
    CambiodeClave = true;
    Edicion->setText(Valor);
    CambiodeClave = false;
    // LeerFichero may refuse the code and empty the field, so after SetText a caller cannot assume
    // that fText still equals the value it passed.
    if ((Barra != 0 || LeerSinBarra) && FicheroSalida != 0) LeerFichero();
}

QVariant TEntradaConsulta::Valor() const {
    switch (tipoConsulta) {
    case ecEntero: return Ve();
    case ecEnteroLargo: return fV;
    default: return fText;
    }
}

void TEntradaConsulta::SetValor(const QVariant& Valor) {
    switch (tipoConsulta) {
    case ecTexto:
    case ecNIF: {
        const QString t = EsValorNulo(Valor) ? QString() : Valor.toString();
        if (t == fText) return;
        SetText(t);
        break;
    }
    case ecEntero: {
        const int n = EsValorNulo(Valor) ? 0 : Valor.toInt();
        // Zero needs a second test, since a text such as "0" also reads as 0. Setting 0 over it
        // must go on and empty the box, while an already empty box returns at once.
        if (n == Ve() && (n != 0 || fText.isEmpty())) return;
        SetVe(n);
        break;
    }
    case ecEnteroLargo: {
        const double x = EsValorNulo(Valor) ? 0.0 : Valor.toDouble();
        if (x == fV && (x != 0 || fText.isEmpty())) return;
        SetV(x);
        break;
    }
    }
    // Reached after a change of value; the early returns above skip it when the value is the same.
    if (OnTexto) OnTexto(this);
}

void TEntradaConsulta::SetVe(int Valor) {
    // Zero is shown as an empty box, not as a digit. Other integers are padded when Ceros is set:
    // 42 in a box of length 5 becomes 00042.
    if (Valor == 0)
        SetText(QString());
    else
        SetText(Ceros && tipoConsulta == ecEntero ? NumeroConCeros(Valor, LongitudEdit()) : QString::number(Valor));
}

void TEntradaConsulta::SetV(double Valor) {
    if (Valor == 0) {
        fV = 0;
        SetText(QString());
        return;
    }
    // fV is set before SetText, because the read that SetText may start takes its key from
    // Valor(), which returns fV for long numbers.
    fV = Valor;
    SetText(FormatoGeneral(Valor, 15, QLatin1Char('.')));
}

void TEntradaConsulta::AsignarCampoSalida(const QString& ValordeSalida) {
    Salida->MostrarTexto(ValordeSalida);
    // Taken back from the box, so ValorSalida holds the text as the box shows it and not the raw
    // argument.
    ValorSalida = Salida->text();
}

// Clears the parts directly instead of through SetText, since LeerFichero calls this method and
// SetText could start another read.
void TEntradaConsulta::Vaciar() {
    fText.clear();
    fV = 0;
    CambiodeClave = true;
    Edicion->clear();
    CambiodeClave = false;
    AsignarCampoSalida(QString());
}

// ---- binding and reading ------------------------------------------------------

void TEntradaConsulta::RefrescarFicherosTemporales() {
    TAplicacion* app = ObtenerAplicacion();
    if (!app) return;
    // The prefix of the bar's own file: its number in five digits (the bar
    // reports it through the control's dynamic property when it binds).
    const QString prefijoBarra = property("PrefijoBarra").toString();
    // Numbers 900 to 950 stand for in-memory files. The number is replaced by the slot it opened
    // in, so 905 opened in slot 12 leaves FicheroSalida at 12, and a later call finds
    // FicheroDataSet set and skips the opening.
    if (FicheroSalida >= 900 && FicheroSalida <= 950) {
        int slot = 0;
        app->AbrirFicheroAplicacion(FicheroSalida, slot);
        FicheroDataSet = dynamic_cast<db::TTablaMemoria*>(app->DataSetDeSlot(slot));
        FicheroSalida = slot;
        // The storage kinds differ here: an in-memory file is read from its own table.
        EsParadox = MfMemoria;
    }
    if (FicheroSalida != 0 && !FicheroDataSet) {
        int slot = 0;
        app->AbrirFicheroAplicacion(FicheroSalida, slot);
        EsParadox = app->EsParadox(FicheroSalida, slot);
        // The storage kinds differ here: each keeps the looked-up file open
        // in a table of its own kind (desktop table, server query).
        ConsultaFichero = ConsultaFicheroIB = ConsultaFicheroSQL = nullptr;
        // Slots count from 1. Outside the range the three pointers stay null. The tables belong to
        // the application, and the field just points at them.
        if (slot >= 1 && slot <= TAplicacion::MaxSlots) {
            // The storage kinds differ here: each keeps the open table of the file in a
            // list of its own.
            if (EsParadox == MfInterBase) ConsultaFicheroIB = app->FicherosIB[slot].get();
            if (EsParadox == MfParadox) ConsultaFichero = app->Ficheros[slot].get();
            if (EsParadox == MfSQLServer) ConsultaFicheroSQL = app->FicherosSQL[slot].get();
        }
    }
    // Bound columns are named F, then this prefix, then the column: file 4 with column COD is
    // F00004COD, and an in-memory file in slot 12 gives FCDS012COD.
    const QString propio = FicheroDataSet ? QStringLiteral("CDS") + NumeroConCeros(FicheroSalida, 3)
                                          : NumeroConCeros(FicheroSalida, 5);
    for (int i = 0; i < int(app->Campos.size()); ++i) {
        const CampoPersistente& c = app->Campos[size_t(i)];
        // Field is a column of the bar's own file, so it is matched with the bar's prefix and not
        // with that of the looked-up file. Finding it is what makes Escribible() true.
        if (!Field.isEmpty() && !prefijoBarra.isEmpty() && c.Nombre == QStringLiteral("F") + prefijoBarra + Field)
            CampoFichero = c;
        if (!CampoEntrada1.isEmpty() && c.Nombre == QStringLiteral("F") + propio + CampoEntrada1) CampoEntradaPrimera = c;
        if (!CampoEntrada2.isEmpty() && c.Nombre == QStringLiteral("F") + propio + CampoEntrada2) CampoEntradaSegunda = c;
        if (!CampoSalida1.isEmpty() && c.Nombre == QStringLiteral("F") + propio + CampoSalida1) CampoSalida = c;
    }
}

// Writes a key value in the form its column stores, whatever the type of this field: 007 stays 007
// for a text column and becomes 7 for an integer one. An unbound column or another type gives an
// empty text.
QString TEntradaConsulta::ValorClaveTexto(const QVariant& valor, const std::optional<CampoPersistente>& campo) const {
    if (!campo) return QString();
    switch (TipoCampo(*campo)) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo: return valor.toString();
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: return QString::number(valor.toLongLong());
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: return FormatoGeneral(valor.toDouble(), 15, QLatin1Char('.'));
    default: return QString();
    }
}

bool TEntradaConsulta::LeerFichero() {
    TAplicacion* app = ObtenerAplicacion();
    // A value a form's handler put into a field the user has not entered yet:
    // its looked-up file is bound now, so its description shows.
    // The storage kinds differ here: a file of the work store has no open table.
    if (app && !FicheroDataSet && FicheroSalida != 0 && EsParadox != MfSqlIte && !ConsultaFichero &&
        !ConsultaFicheroIB && !ConsultaFicheroSQL)
        RefrescarFicherosTemporales();
    // True when the table pointer for the current storage kind is null. In-memory files are
    // exempt, being read through FicheroDataSet.
    const bool sinTabla = !FicheroDataSet && ((EsParadox == MfParadox && !ConsultaFichero) ||
                                              (EsParadox == MfInterBase && !ConsultaFicheroIB) ||
                                              (EsParadox == MfSQLServer && !ConsultaFicheroSQL));
    // A blank code is a valid state and not a refusal, so the field is emptied, description
    // included, and the answer is true.
    if (fText.trimmed().isEmpty() || sinTabla || !app) {
        Vaciar();
        return true;
    }
    // Runs before the key is built, so a handler can still change the key settings, for instance
    // EntradaSegundaValor.
    if (OnAntesdeLeer) OnAntesdeLeer(this);

    QString lista = CampoEntrada1;
    QString valores;
    // The storage kinds differ here: the work store reads its record by its own read.
    if (EsParadox == MfSqlIte && !FicheroDataSet) {
        int asignado = 0;
        TFichero* def = app->CogerFicheroTratar(FicheroSalida, asignado, true);
        if (!CampoEntrada2.isEmpty()) {
            QMessageBox::information(nullptr, QString(), QStringLiteral("Code Error 104 - Revise configuración F12"));
        } else if (def) {
            // With no open table to ask, the column type comes from the file definition: 1 passes
            // the value as text, 2 as a whole number, 3 as a decimal with a point. Other types
            // leave the key empty.
            const TCampo c = def->GetCampo(CampoEntrada1);
            if (c.TipoDato == 1) valores = Valor().toString();
            else if (c.TipoDato == 2) valores = QString::number(Valor().toLongLong());
            else if (c.TipoDato == 3) valores = FormatoGeneral(Valor().toDouble(), 15, QLatin1Char('.'));
        }
    } else if (CampoEntrada2.isEmpty()) {
        valores = ValorClaveTexto(Valor(), CampoEntradaPrimera);
    } else {
        // In a two-part key this field holds the second part. Despite their names,
        // EntradaSegundaValor and EntradaSegundaCampo supply the first, and the fixed value wins
        // over the control. The lookup cast comes first because a lookup field is also a TEntrada
        // and would match the second one.
        QVariant primero;
        if (!EntradaSegundaValor.isEmpty())
            primero = EntradaSegundaValor;
        else if (auto* c = dynamic_cast<TEntradaConsulta*>(EntradaSegundaCampo))
            primero = c->Valor();
        else if (auto* e = dynamic_cast<TEntrada*>(EntradaSegundaCampo))
            primero = e->Valor();
        // A fixed first value goes in as written, while one taken from a control is converted for
        // its column. First part 3 and second part 12 give 3ÿ12.
        valores = (EntradaSegundaValor.isEmpty() ? ValorClaveTexto(primero, CampoEntradaPrimera) : primero.toString()) +
                  kSep + ValorClaveTexto(Valor(), CampoEntradaSegunda);
        lista = CampoEntrada1 + (FicheroDataSet ? QStringLiteral(",") : QStringLiteral(";")) + CampoEntrada2;
    }

    EnlaceBarra* barra = Barra_();
    // While the bar is loading a record, its stored code must show even if the looked-up record is
    // gone or inactive, so the refusals below are skipped.
    const bool leyendo = barra && barra->EstaLeyendo();
    bool encontrado = false;
    db::TBookmark marca;
    // The storage kinds differ here: each reads the record through its own
    // open table, and only a desktop table keeps a cursor to put back.
    const bool escritorio = !FicheroDataSet && EsParadox == MfParadox && ConsultaFichero;
    try {
        // Tested before the storage kinds because a set FicheroDataSet takes precedence over
        // whatever EsParadox says.
        if (FicheroDataSet) {
            encontrado = AsignarCamposTexto(*FicheroDataSet, lista, valores);
        } else if (EsParadox == MfInterBase) {
            encontrado = LeerRegistroTextoTablaIB(*ConsultaFicheroIB, FicheroSalida, lista, valores);
        } else if (EsParadox == MfParadox) {
            // Eof and Bof both true means an empty table, which has no row to mark.
            if (!ConsultaFichero->Eof() || !ConsultaFichero->Bof()) marca = ConsultaFichero->Bookmark();
            encontrado = LeerRegistroTextoTablaBDE(*ConsultaFichero, lista, valores);
        } else if (EsParadox == MfSQLServer) {
            encontrado = LeerRegistroTextoTablaSQLServer(*ConsultaFicheroSQL, FicheroSalida, lista, valores);
        } else if (EsParadox == MfSqlIte) {
            encontrado = LeerRegistroTexto(FicheroSalida, lista, valores);
        }
        // Reads a column of the record just found, so every use must come before the cursor is put
        // back on its bookmark.
        const auto leerCampo = [&](const QString& campo) {
            QVariant v;
            if (FicheroDataSet)
                LeerCampoDataSet(*FicheroDataSet, campo, v);
            else if (EsParadox == MfParadox)
                LeerCampoDataSet(*ConsultaFichero, campo, v);
            else
                LeerCampoFichero(FicheroSalida, campo, v);
            return v;
        };
        bool resultado = true;
        if (encontrado) {
            bool inactivo = false;
            QString mensaje;
            if (!leyendo) {
                if (entradaEspecial == ecEmpresa) {
                    inactivo = leerCampo(QStringLiteral("BAJ")).toString() == QStringLiteral("*");
                    mensaje = QStringLiteral("Empresa inactiva");
                } else if (entradaEspecial == ecSubcuenta) {
                    inactivo = leerCampo(QStringLiteral("NOACT")).toString() == QStringLiteral("*");
                    mensaje = QStringLiteral("Subcuenta inactiva");
                } else if (entradaEspecial == ecUsuario) {
                    const int hoy = Hoy();
                    const int alta = leerCampo(QStringLiteral("ALT")).toInt();
                    const int baja = leerCampo(QStringLiteral("BAJ")).toInt();
                    // Both end days count as active: with ALT 100 and BAJ 200, days 100 to 200
                    // pass, 99 and 201 do not. BAJ 0 means no end.
                    inactivo = hoy < alta || (baja != 0 && hoy > baja);
                    mensaje = QStringLiteral("Usuario inactivo");
                }
            }
            if (inactivo) {
                ui::Avisos().Aviso(mensaje, QString());
                Vaciar();
                resultado = false;
                Foco();
            } else {
                const QVariant d = CampoSalida1.isEmpty() ? QVariant() : leerCampo(CampoSalida1);
                AsignarCampoSalida(EsValorNulo(d) ? QString() : d.toString());
            }
        } else if (NoExiste || leyendo) {
            // The unknown code is kept with an empty description, either because the form accepts
            // new codes or because the bar is loading.
            if (!fText.isEmpty()) AsignarCampoSalida(QString());
        } else {
            if (!fText.isEmpty())
                ui::Avisos().Aviso((MensajeError.isEmpty() ? Titulo() : MensajeError) + QStringLiteral(" inexistente"),
                                   QString());
            Vaciar();
            resultado = false;
            Foco();
        }
        // Puts the shared desktop table back on the row where it stood, so the lookup does not
        // move other users of that cursor.
        if (escritorio && marca.isValid()) ConsultaFichero->GotoBookmark(marca);
        return resultado;
    } catch (const db::ErrorBD& e) {
        // The database refused the read: the user is told, the code is not kept.
        QString detalle = e.Mensaje();
        // Going back to the row can fail too. That error is caught and added to the message, so it
        // neither escapes nor hides the first one.
        if (escritorio && marca.isValid()) {
            try {
                ConsultaFichero->GotoBookmark(marca);
            } catch (const db::ErrorBD& vuelta) {
                detalle += QLatin1Char('\n') + vuelta.Mensaje();
            }
        }
        ui::Avisos().Aviso(QStringLiteral("Error al leer ") + (MensajeError.isEmpty() ? Titulo() : MensajeError),
                           detalle);
        Vaciar();
        Foco();
        return false;
    }
}

// Resultado is the number the field should keep. During a read it is the stored one, unchecked. If
// the user rejects a wrong number, the field is emptied and Resultado stays empty, so DoExit sees
// no difference and does not read again.
void TEntradaConsulta::ComprobarNIFEntrada(bool EstaLeyendo, QString& Resultado) {
    Resultado.clear();
    if (EstaLeyendo) {
        Resultado = fText;
        return;
    }
    QString nif = fText;
    QString mensaje;
    if (ComprobarNIF(nif, mensaje)) {  // true: the number is wrong
        if (ui::Avisos().Confirmar(mensaje, QStringLiteral("Confirme si desea mantener el N.I.F. que ha indicado"),
                                   false)) {
            Resultado = fText;
        } else {
            Vaciar();
            Foco();
        }
        return;
    }
    Resultado = nif;
}

// ---- focus ------------------------------------------------------------------

void TEntradaConsulta::Foco() { TEntrada::Foco(); }

void TEntradaConsulta::DoEnter() {
    EnlaceBarra* barra = Barra_();
    if (barra) barra->CerrarBarraListados();
    // A new visit starts unchanged. DoExit and ClickenBoton set the flag, and the change events at
    // the exit depend on it.
    FCambiado = false;
    LecturaF12 = false;
    ColorTexto(Etiqueta, ColorLabelActiva);
    QFont f = Etiqueta->font();
    f.setUnderline(true);
    Etiqueta->setFont(f);
    ColorFondo(Edicion, ColorCampoActivo);
    if (Barra != 0) {
        // Bar 1 is told which control has the focus, whichever bar the field itself belongs to.
        if (EnlaceBarra* maestra = BarraDelControl(this, 1)) maestra->SetComponenteFoco(this);
    }
}

void TEntradaConsulta::DoExit() {
    ColorFondo(Edicion, ColorCampoNormal);
    // Typed text counts from here on: until the exit, fText still holds the previous code. SetText
    // reads it and may empty the field, and the steps below work on what is left.
    if (Edicion->text() != fText) {
        FCambiado = true;
        SetText(Edicion->text());
    }
    const QString escrito = fText;
    QString nuevo = escrito;
    CambiodeClave = true;
    if (tipoConsulta == ecEntero) {
        const int n = Ve();
        // Brings the typed integer to its standard form: 007 becomes 7, or with Ceros and a length
        // of 5, 7 becomes 00007. Zero becomes an empty text.
        nuevo = n == 0 ? QString() : (Ceros ? NumeroConCeros(n, LongitudEdit()) : QString::number(n));
    } else if (tipoConsulta == ecEnteroLargo) {
        fV = escrito.trimmed().isEmpty() ? 0 : ValorReal(escrito);
    } else if (tipoConsulta == ecNIF && !escrito.isEmpty()) {
        EnlaceBarra* barra = Barra_();
        ComprobarNIFEntrada(barra && barra->EstaLeyendo(), nuevo);
    }
    CambiodeClave = false;
    if (nuevo != fText) {
        // Stored directly, so the read that SetText would have done is started here for the
        // corrected text.
        fText = nuevo;
        CambiodeClave = true;
        Edicion->setText(nuevo);
        CambiodeClave = false;
        if ((Barra != 0 || LeerSinBarra) && FicheroSalida != 0) LeerFichero();
    }
    if (OnExit) OnExit(this);
    ColorTexto(Etiqueta, ColorEtiqueta(EtiquetaColor(), ColorLabelNormal));
    QFont f = Etiqueta->font();
    f.setUnderline(false);
    Etiqueta->setFont(f);
    if (TipodeBarra == Detalle && OnSalidaDetalle) OnSalidaDetalle(this, true);
    if (OnSalida) OnSalida(this);
    // FCambiado is also true when the code came from the list window, so a picked code fires the
    // same two events as a typed one.
    if (FCambiado) {
        if (OnSalidaModificada) OnSalidaModificada(this, NumerodeClave);
        if (OnSalidaconCambio) OnSalidaconCambio(this);
    }
}

void TEntradaConsulta::Pintar() {
    TEntrada::Pintar();
    ColorFondo(Salida, ColorCampoNormal);
}

// ---- lookup button ----------------------------------------------------------

void TEntradaConsulta::ClickenBoton() {
    // Reset before the event, so that a handler of OnPulsaBoton can set it to stop the window from
    // opening.
    NoEntrarBoton = false;
    if (OnPulsaBoton) OnPulsaBoton(this);
    if (NoEntrarBoton) return;
    TAplicacion* app = ObtenerAplicacion();
    int ficha = FichaAcceso;
    // One application has default menu options for two files when the field names none: 5 for file
    // 4 and 16 for file 20. With 0 no default applies.
    if (ficha == 0 && app && app->Aplicacion == QStringLiteral("VKTCON"))
        ficha = FicheroSalida == 4 ? 5 : FicheroSalida == 20 ? 16 : 0;
    // Changes the property itself, not just the copy passed to the window.
    if (!CampoEntrada2.isEmpty()) NoInicializar = false;

    DatosVentanaConsulta d;
    d.Aplicacion = app;
    d.NoInicializar = NoInicializar;
    d.TodosRegistros = TodosRegistros;
    d.FichaAcceso = ficha;
    d.SinBusqueda = SinBusqueda;
    d.Descendente = Descendente;
    d.Tactil = Tactil;
    d.FicheroDataSet = FicheroDataSet;
    d.Formatos = FormatosGrid;
    d.Fichero = FicheroSalida;
    // A key missing from the column list becomes a hidden column.
    QString campos = CamposGrid;
    // Compares the name before the bracket, so COD(80) counts as COD. With the list COD(80),NOM
    // and the key EMP, the window receives COD(80),NOM,EMP(-1).
    const auto tieneColumna = [&](const QString& nombre) {
        for (const QString& c : CamposGrid.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (c.section(QLatin1Char('('), 0, 0).trimmed() == nombre) return true;
        return false;
    };
    if (!CampoEntrada1.isEmpty() && !tieneColumna(CampoEntrada1)) campos += QStringLiteral(",") + CampoEntrada1 + "(-1)";
    if (!CampoEntrada2.isEmpty() && !tieneColumna(CampoEntrada2)) campos += QStringLiteral(",") + CampoEntrada2 + "(-1)";
    d.Campos = campos;
    d.Columna = ColumnaOrden;
    d.CampoClavePrimera = CampoEntrada1;
    d.CampoClaveSegunda = CampoEntrada2;
    if (CampoEntrada2.isEmpty()) {
        // With a single key this field is the first part, with two keys the second. A NIF is
        // passed on as plain text.
        d.TipoPrimero = tipoConsulta == ecNIF ? int(ecTexto) : int(tipoConsulta);
    } else {
        d.TipoSegundo = tipoConsulta == ecNIF ? int(ecTexto) : int(tipoConsulta);
        if (!EntradaSegundaValor.isEmpty()) {
            d.TipoPrimero = 0;
            d.ValorPrimero = EntradaSegundaValor;
        } else if (auto* c = dynamic_cast<TEntradaConsulta*>(EntradaSegundaCampo)) {
            d.TipoPrimero = c->Tipo() == ecNIF ? int(ecTexto) : int(c->Tipo());
            d.ValorPrimero = c->Valor();
        } else if (auto* e = dynamic_cast<TEntrada*>(EntradaSegundaCampo)) {
            d.TipoPrimero = int(e->Tipo());
            d.ValorPrimero = e->Valor();
        }
    }
    d.Filtro = SQLGrid;
    if (FicheroDataSet && !CampoEntrada2.isEmpty()) {
        // In-memory copies filter by an expression: the first key as a literal.
        const QVariant& v = d.ValorPrimero;
        // Quotes inside a text are doubled so that they do not end the literal: D'OR becomes
        // 'D''OR'. Numbers go in bare.
        const QString literal = EsValorNumerico(v) ? QString::number(v.toLongLong())
                                                   : QStringLiteral("'") + v.toString().replace("'", "''") + "'";
        const QString condicion = CampoEntrada1 + QStringLiteral("=") + literal;
        d.Filtro = SQLGrid.isEmpty() ? condicion : SQLGrid + QStringLiteral(" AND ") + condicion;
    }
    d.CodigoLeido = Valor();
    d.PrimeraPasada = PrimeraPasada;
    if (!VentanaConsulta) return;
    VentanaConsulta(*this, d);
    // A choice is recognised by comparing the code before and after, so picking the code already
    // in the field counts as no change.
    const bool elegido = d.CodigoLeido != Valor();
    if (elegido) {
        SetValor(d.CodigoLeido);
        FCambiado = true;
        if (EnlaceBarra* barra = Barra_()) barra->SetHayModificacion(true);
    }
    if (d.AccesoaFicha) {
        // Remembered for the next opening, which hands it to the window. If no menu option is
        // found, the code falls through and sets it back to true.
        PrimeraPasada = false;
        // The maintenance form: the first menu item without sub-items, at
        // most four levels deep, whose option is the field's form.
        std::function<QAction*(const QList<QAction*>&, int)> buscar = [&](const QList<QAction*>& acciones,
                                                                          int nivel) -> QAction* {
            for (QAction* a : acciones) {
                if (a->menu()) {
                    if (nivel < 4)
                        if (QAction* r = buscar(a->menu()->actions(), nivel + 1)) return r;
                } else if (a->data().toInt() == ficha) {
                    return a;
                }
            }
            return nullptr;
        };
        if (QAction* opcion = app && app->MenuAcceso ? buscar(app->MenuAcceso->actions(), 1) : nullptr) {
            Foco();
            app->ClickenMenu(opcion);
            return;
        }
    }
    PrimeraPasada = true;
    // With no code, or when the form handles OnTexto, the cursor stays in this field instead of
    // moving on.
    if (!TieneValor(d.CodigoLeido) || OnTexto) {
        Foco();
    } else {
        LecturaF12 = true;
        // The field is left as if the code had been typed. The window that
        // just closed may not have given the focus back yet, so no focus
        // event would end the visit: its exit runs here (a key field reads
        // its record, which may place the focus itself), also for a list a
        // form opened with the cursor elsewhere.
        QPointer<TEntradaConsulta> vivo(this);
        TerminarVisita(elegido);
        // The exit runs form handlers that may destroy this field; the guarded pointer is then
        // null, and touching any member would be invalid.
        if (!vivo) return;
        QWidget* ventana = window();
        // Moves on just when the focus is still here or nowhere, so a control chosen by an exit
        // handler keeps it.
        if (!ventana->focusWidget() || ventana->focusWidget() == Edicion) SiguienteControl(Edicion);
    }
}

// ---- bound control ----

void TEntradaConsulta::VaciarControl() { SetValor(ValorTexto() ? QVariant(QString()) : QVariant(0)); }

void TEntradaConsulta::MostrarLeido(const QVariant& Valor) {
    // A null becomes an empty text here; numeric lookups leave the display to the shared helper,
    // which is told whether the field is a plain integer.
    if (ValorTexto())
        SetValor(db::EsValorNulo(Valor) ? QVariant(QString()) : Valor);
    else
        entrada::MostrarNumeroLeido(*this, Valor, tipoConsulta == ecEntero);
}

void TEntradaConsulta::TrasLectura() {
    if (OnAsignarValor) OnAsignarValor(this);
}

bool AbrirConsultaDesde(QWidget* Desde, TEntradaConsulta* Consulta) {
    const QWidget* foco = QApplication::focusWidget();
    // The focus may sit in a child of Desde, such as the edit box inside a compound control, so
    // descendants count as well. It is null when no widget of the application has it.
    if (!Desde || !Consulta || !foco || (foco != Desde && !Desde->isAncestorOf(foco))) return false;
    // The lookup takes the cursor before its window opens, so the visit belongs to it when the
    // chosen code arrives.
    Consulta->Foco();
    Consulta->ClickenBoton();
    return true;
}

}  // namespace vkt
