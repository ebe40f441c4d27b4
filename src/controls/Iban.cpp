/*
 * Runs an entry field for bank accounts: what the user types or a record brings is kept in fText,
 * and the edit box shows a grouped form made from it. SetText, reached from SetValor and DoExit,
 * stores the text and calls ComprobarIBAN, which lets Revisar judge it and then fills both boxes
 * or empties the field. Whether the record bar is reading decides how strict this is: a stored
 * value is shown without being refused, a typed one must pass. DoEnter swaps the grouped form for
 * the compact one, and DoExit takes the blanks out again before storing.
 */
#include "controls/Iban.h"

#include <algorithm>

#include "app/Aplicacion.h"

#include "data/Comprobaciones.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"

namespace vkt {

namespace {

constexpr int kPaises = 912;  // countries reference file

// Cuts t into pieces of tamano characters joined by one blank; the last piece may be shorter,
// since mid stops at the end of the text. 24 characters in fours give six blocks, 29 characters in
// all. An empty text gives an empty one. tamano must be above 0, or the loop would not advance.
QString EnBloques(const QString& t, int tamano) {
    QStringList b;
    for (int i = 0; i < t.size(); i += tamano) b << t.mid(i, tamano);
    return b.join(' ');
}

}  // namespace

const std::vector<TBanco>& TIban::BancosExtranjeros() {
    // Built on the first call and then shared, so the returned reference stays valid for the rest
    // of the program.
    static const std::vector<TBanco> tabla = [] {
        // The countries of the IBAN registry with their lengths.
        struct Registro {
            const char* codigo;
            const char* nombre;
            int longitud;
        };
        static const Registro registro[] = {
#include "controls/RegistroIban.inc"
        };
        auto longitud = [&](const QString& codigo) {
            for (const Registro& r : registro)
                if (codigo == QLatin1String(r.codigo)) return r.longitud;
            // A row of propios whose code the registry lacks gets length 0, which no text with a
            // country code can match.
            return 0;
        };
        // The program's own rows first, in their order and with their names.
        static const char* const propios[][2] = {
            {"AL", "Albania"},          {"AD", "Andorra"},         {"AT", "Austria"},
            {"BE", "Belgica"},          {"BA", "Bosnia Herzegovina"}, {"BG", "Bulgaria"},
            {"HR", "Croacia"},          {"CY", "Chipre"},          {"CZ", "Republica Checa"},
            {"DK", "Dinamarca"},        {"EE", "Estonia"},         {"FO", "Islas Feroe"},
            {"FI", "Finlandia"},        {"FR", "Francia"},         {"GE", "Georgia"},
            {"DE", "Alemania"},         {"GI", "Gibraltar"},       {"GR", "Grecia"},
            {"GL", "Groenlandia"},      {"HU", "Hungria"},         {"IS", "Islandia"},
            {"IE", "Irlanda"},          {"IL", "Israel"},          {"IT", "Italia"},
            {"KZ", "Kazajstan"},        {"KW", "Kuwait"},          {"LV", "Letonia"},
            {"LB", "Líbano"},           {"LI", "Liechtenstein"},   {"LT", "Lituania"},
            {"LU", "Luxemburgo"},       {"MK", "Macedonia"},       {"MT", "Malta"},
            {"MR", "Mauritania"},       {"MU", "Mauricio"},        {"MC", "Monaco"},
            {"ME", "Montenegro"},       {"NL", "Holanda"},         {"NO", "Noruega"},
            {"PL", "Polonia"},          {"PT", "Portugal"},        {"RO", "Rumania"},
            {"SM", "San Marino"},       {"SA", "Arabia Saudi"},    {"RS", "Serbia"},
            {"SK", "República Eslovaca"}, {"SI", "Eslovenia"},     {"ES", "España"},
            {"SE", "Suecia"},           {"CH", "Suiza"},           {"TN", "Tunez"},
            {"TR", "Turquia"},          {"GB", "Reino Unido"},
        };
        std::vector<TBanco> t;
        for (const auto& p : propios) {
            const QString codigo = QString::fromLatin1(p[0]);
            t.push_back({codigo, QString::fromUtf8(p[1]), longitud(codigo), false});
        }
        // Then every other country of the registry; its name is looked up in
        // the countries reference file first.
        for (const Registro& r : registro) {
            const QString codigo = QString::fromLatin1(r.codigo);
            // Skips the countries already added from propios, so a code keeps the program's name.
            // The rows added here carry true in NombreReferencia, which sends NombrePais to the
            // file first.
            if (std::none_of(t.begin(), t.end(), [&](const TBanco& b) { return b.CodigoPais == codigo; }))
                t.push_back({codigo, QString::fromUtf8(r.nombre), r.longitud, true});
        }
        return t;
    }();
    return tabla;
}

// Tries the reference file only for rows marked for it and only while there is an application
// object. No record, a blank name or a database error all fall through to NomPais, so the caller
// gets the table's name in each of those cases.
QString TIban::NombrePais(const TBanco& Banco) {
    if (Banco.NombreReferencia && ObtenerAplicacion()) {
        try {
            if (LeerRegistroTexto(kPaises, QStringLiteral("PAIFIS"), Banco.CodigoPais)) {
                QVariant v;
                LeerCampoFichero(kPaises, QStringLiteral("NOM"), v);
                const QString nombre = v.toString().trimmed();
                if (!nombre.isEmpty()) return nombre;
            }
        } catch (const db::ErrorBD& e) {
            // The name of the table stands; the user learns the file failed.
            ui::Avisos().Aviso(QStringLiteral("No se ha podido leer el fichero de países"), e.Mensaje());
        }
    }
    return Banco.NomPais;
}

// Expects the compact upper-case form: a blank, a lower-case letter or any other sign gives false.
// Fewer than five characters are refused because nothing would follow the country and check
// digits.
bool TIban::DigitosControlCorrectos(const QString& Texto) {
    // ISO 7064 mod 97-10: the first four characters moved to the end, letters
    // as 10 to 35, the whole number modulo 97 must be 1.
    if (Texto.size() < 5) return false;
    const QString t = Texto.mid(4) + Texto.left(4);
    // Keeps only the remainder while reading, as the whole number would not fit an integer. A
    // digit shifts it by 10, a letter by 100 because it stands for two digits: with r = 5, an A
    // makes 510, and 510 % 97 = 25. The largest step is 96 * 100 + 35 = 9635.
    int r = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            r = (r * 10 + (u - u'0')) % 97;
        else if (u >= u'A' && u <= u'Z')
            r = (r * 100 + (u - u'A' + 10)) % 97;
        else
            return false;
    }
    return r == 1;
}

TIban::TIban(QWidget* padre) : TCampoEdicion(padre) {
    teclasMayusculas = true;
    Salida = new QLineEdit(this);
    Salida->setEnabled(false);
    Salida->setFocusPolicy(Qt::NoFocus);
    connect(Edicion, &QLineEdit::textChanged, this, [this] {
        // PonerTextoEdicion raises reescribiendo while it rewrites the box, so showing or
        // regrouping a value is not reported as a change by the user.
        if (!reescribiendo && OnCambio) OnCambio(this);
    });
    // textEdited comes from the user's typing and not from setText, so the rewrite below does not
    // call this handler again.
    connect(Edicion, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Upper case as it is typed.
        if (t != t.toUpper()) {
            // setText moves the cursor to the end; without putting it back, typing in the middle
            // of the account would jump.
            const int c = Edicion->cursorPosition();
            Edicion->setText(t.toUpper());
            Edicion->setCursorPosition(c);
        }
    });
    ColorLetra(Etiqueta, ColorLabelNormal, true);
    ColorFondo(Edicion, ColorCampoNormal);
    ColorFondo(Salida, ColorCampoNormal);
    setToolTipDuration(-1);
    SetTitulo(QStringLiteral("IBAN"));
    SetLongitudEdit(34);
    SetTamano(Estandar);
    ColocarControles();
}

TIban::~TIban() = default;

void TIban::SetTitulo(const QString& Valor) {
    Etiqueta->setText(Valor);
    Etiqueta->adjustSize();
    ColocarControles();
}
void TIban::SetTituloPos(TTituloPos Valor) { tituloPos = Valor; ColocarControles(); }
void TIban::SetTituloEsp(int Valor) { tituloEsp = Valor; ColocarControles(); }
void TIban::SetCentrarTitulo(bool Valor) { centrarTitulo = Valor; ColocarControles(); }
void TIban::SetLongitudEdit(int Valor) {
    longitudEdit = Valor;
    // Room for the blanks of the grouping: 34 characters are 42 in blocks.
    maximoEdicion = Valor > 0 ? Valor + (Valor - 1) / 4 : 32767;
    Edicion->setMaxLength(maximoEdicion);
}
void TIban::SetEdicionWidth(int Valor) { edicionWidth = Valor; ColocarControles(); }
// A width of 1 counts as 0, and ColocarControles hides the output box at 0.
void TIban::SetSalidaWidth(int Valor) { salidaWidth = Valor == 1 ? 0 : Valor; ColocarControles(); }
void TIban::SetEtiquetaColor(ColoresEtiqueta Valor) {
    etiquetaColor = Valor;
    ColorLetra(Etiqueta, ColorEtiquetaActual(), true);
}
void TIban::SetEtiquetaNegrita(bool Valor) {
    etiquetaNegrita = Valor;
    QFont f = Etiqueta->font();
    f.setBold(Valor);
    Etiqueta->setFont(f);
    Etiqueta->adjustSize();
}
// Valor counts characters from 1: 5 focuses the box and selects the character at index 4. Zero is
// only remembered and leaves focus and selection alone.
void TIban::SetPosicionar(int Valor) {
    if (Valor != 0) {
        Edicion->setFocus();
        Edicion->setSelection(Valor - 1, 1);
    }
    posicionar = Valor;
}

// The numbers hold red in the lowest byte: 255 is pure red, 32768 is 0x008000 and 8421504 is
// 0x808080. Azul has no case of its own and takes the normal label colour.
int TIban::ColorEtiquetaActual() const {
    switch (etiquetaColor) {
    case Rojo: return 255;
    case Verde: return 32768;
    case Negro: return 0;
    case Gris: return 8421504;
    default: return ColorLabelNormal;
    }
}

void TIban::SetTamano(TTamano Valor) {
    tamano = Valor;
    // Both tables are indexed by TTamano, so their order must follow the enum: Estandar is 21
    // pixels high with 8 point letters, Grande 28 with 12.
    static const int alturas[] = {21, 28, 19, 13}, letras[] = {8, 12, 7, 7};
    for (QLineEdit* e : {Edicion, Salida}) {
        QFont f = e->font();
        f.setFamily(QStringLiteral("Verdana"));
        f.setPointSize(letras[Valor]);
        e->setFont(f);
        e->setFixedHeight(alturas[Valor]);
        e->setFrame(Valor != Superpequeno);
    }
    ColocarControles();
}

// Places the three parts from the stored settings alone, so each setter that affects the layout
// just stores its value and calls this.
void TIban::ColocarControles() {
    static const int alturas[] = {21, 29, 19, 13};
    Edicion->setFixedWidth(edicionWidth);
    Salida->setFixedWidth(salidaWidth);
    Salida->setVisible(salidaWidth > 0);
    if (tituloPos == Izquierda) {
        Etiqueta->move(0, 3);
        Edicion->move(tituloEsp, 0);
        // With the default widths this is 185 + 135 + 40 + 2 = 362 pixels; the 2 is the gap before
        // the output box.
        resize(edicionWidth + salidaWidth + tituloEsp + 2, alturas[tamano]);
    } else {
        // A caption wider than the edit box would get a negative position, so it starts at 0
        // instead.
        Etiqueta->move(centrarTitulo ? std::max(0, (edicionWidth - Etiqueta->width()) / 2) : 0, 0);
        Edicion->move(0, 14);
        resize(edicionWidth + salidaWidth + 2, 35);
    }
    // Comes last because it takes its position from where the edit box has just been put.
    Salida->move(Edicion->x() + edicionWidth + 2, Edicion->y());
}

// Without a bar nothing is being read and the checks apply. A bar number whose bar is not found
// counts as reading, so a value set then is not refused.
bool TIban::BarraLeyendo() const {
    if (Barra == 0) return false;
    const EnlaceBarra* b = BarraDelControl(this, Barra);
    return b ? b->EstaLeyendo() : true;
}

// Every change the field itself makes to the box's text, apart from the capitals while typing,
// goes through here.
void TIban::PonerTextoEdicion(const QString& t) {
    reescribiendo = true;
    // A stored text longer than a valid IBAN is still shown whole.
    Edicion->setMaxLength(std::max(maximoEdicion, int(t.size())));
    Edicion->setText(t);
    // Away from the field the start of the account shows (country and check
    // digits) when the blocks are wider than the box.
    if (!Edicion->hasFocus()) Edicion->setCursorPosition(0);
    reescribiendo = false;
}

void TIban::SetText(const QString& Valor) {
    if (Valor != fText) fText = Valor;
    // Checks even when the text has not changed: after DoEnter the box holds the compact form, and
    // this brings the blocks back. If the text is refused, fText is empty on return.
    ComprobarIBAN(BarraLeyendo());
}

void TIban::SetValor(const QVariant& Valor) {
    const QString nuevo = (Valor.isNull() || !Valor.isValid()) ? QString() : Valor.toString();
    // An unchanged value is neither checked again nor reported through OnTexto.
    if (nuevo == fText) return;
    // A record being read is shown as stored, whatever its length.
    if (longitudEdit > 0 && nuevo.size() > longitudEdit && !BarraLeyendo()) {
        ui::Avisos().Aviso(QStringLiteral("Iban incorrecto (maximo %1 caracteres)").arg(longitudEdit), QString());
        SetText(QString());
    } else {
        SetText(nuevo);
    }
    if (OnTexto) OnTexto(this);
}

void TIban::Pintar() {
    ColorFondo(Edicion, ColorCampoNormal);
    ColorFondo(Salida, ColorCampoNormal);
    for (QLineEdit* e : {Edicion, Salida}) {
        QFont f = e->font();
        f.setBold(false);
        e->setFont(f);
    }
}

// Stops at the row of the country, whatever the outcome, since a code has one length. TextoSalida
// is emptied first, so it is blank whenever the result is false.
bool TIban::ValidarIBANExtrajero(const QString& Texto, QString& TextoSalida, bool ConAviso) {
    TextoSalida.clear();
    const QString pais = Texto.left(2);
    for (const TBanco& b : BancosExtranjeros()) {
        if (b.CodigoPais != pais) continue;
        if (Texto.size() == b.Longitud) {
            TextoSalida = QStringLiteral("IBAN de ") + NombrePais(b);
            return true;
        }
        if (ConAviso)
            ui::Avisos().Aviso(QStringLiteral("Formato de IBAN incorrecto (%1 caracteres)").arg(b.Longitud), QString());
        return false;
    }
    return false;
}

void TIban::Rechazar() {
    // Cleared directly and not through SetText, which would start the check again.
    fText.clear();
    PonerTextoEdicion(QString());
    Salida->clear();
    Foco();
}

// Works only on its arguments, so other fields can use it. Texto must not be empty, because its
// first character is read at once; ComprobarIBAN turns blank texts away before calling.
TIban::TRevision TIban::Revisar(const QString& Texto, bool Leyendo) {
    TRevision r;
    // Checked and shown in capitals; a stored lower-case IBAN keeps its value.
    const QString t = Texto.toUpper();
    QString banco;
    bool esExtranjero = false;
    const QChar c0 = t.at(0);
    // Any first character outside A to Z, not just a digit, leads here.
    if (!(c0 >= 'A' && c0 <= 'Z')) {
        // A Spanish account code.
        banco = t.left(4);
        if (!Leyendo && !ValidarCCC(t)) return {false, {}, {}};
        // The check digits are padded to two places, so 7 shows as 07. With 20 digits the result
        // has 29 characters.
        r.Texto = QStringLiteral("ES") + QStringLiteral("%1").arg(DigitosControlIBAN(t), 2, 10, QChar('0')) +
                  QStringLiteral(" ") + EnBloques(t.left(20), 4);
    } else if (t.startsWith(QLatin1String("ES"))) {
        // The bank code follows the country and check digits: ES91 2100 0418 without its blanks
        // gives 2100.
        banco = t.mid(4, 4);
        if (!Leyendo) {
            if (t.size() != 24) {
                ui::Avisos().Aviso(QStringLiteral("Formato de IBAN incorrecto (24 caracteres)"), QString());
                return {false, {}, {}};
            }
            const QString ccc = t.mid(4, 20);
            // Two separate checks: the account's own and the IBAN's pair of digits. Failing either
            // asks the user, who may still keep the number.
            const bool mal = !ComprobarCCC(ccc, false) || DigitosControlIBAN(ccc) != t.mid(2, 2).toInt();
            if (mal && !ui::Avisos().Confirmar(QStringLiteral("El código IBAN es incorrecto"),
                                               QStringLiteral("Confirme si desea mantener el dato introducido"), false))
                return {false, {}, {}};
        }
        r.Texto = EnBloques(t.left(24), 4);
    } else {
        esExtranjero = true;
        // The warning about a wrong length comes from this call; a country missing from the table
        // is refused without a message.
        if (!ValidarIBANExtrajero(t, r.Salida, !Leyendo)) {
            // A stored account is never emptied by reading it: a country this
            // table does not know (or a length it does not expect) stays as it
            // was stored, shown grouped, without a country name.
            if (!Leyendo) return {false, {}, {}};
        } else if (!Leyendo && !DigitosControlCorrectos(t) &&
                   !ui::Avisos().Confirmar(QStringLiteral("El código IBAN es incorrecto"),
                                           QStringLiteral("Confirme si desea mantener el dato introducido"), false)) {
            return {false, {}, {}};
        }
        r.Texto = NormalizarIBAN(t, true);
    }
    if (!esExtranjero) {
        bool ok = false;
        // Leading zeros drop out, so 0049 looks up 49. A code that is not a number leaves the name
        // blank.
        const int entidad = banco.toInt(&ok);
        // An unreadable bank-entity file gives no name.
        if (ok) NombreEntidadBancaria(entidad, r.Salida);
    }
    return r;
}

void TIban::ComprobarIBAN(bool Leyendo) {
    // A blank field is accepted: both boxes are emptied without a message and without calling
    // Rechazar.
    if (fText.trimmed().isEmpty()) {
        PonerTextoEdicion(QString());
        Salida->clear();
        return;
    }
    const TRevision r = Revisar(fText, Leyendo);
    if (!r.Aceptada) return Rechazar();
    PonerTextoEdicion(r.Texto);
    Salida->setText(r.Salida);
}

// Only the box changes here; fText keeps its value until DoExit stores the edited text.
void TIban::DoEnter() {
    EmpezarEntrada();
    QFont f = Etiqueta->font();
    f.setUnderline(true);
    f.setBold(etiquetaNegrita);
    Etiqueta->setFont(f);
    ColorLetra(Etiqueta, ColorLabelActiva, true);
    ColorFondo(Edicion, ColorCampoActivo);
    if (!fText.trimmed().isEmpty()) {
        const QString compacto = FiltrarCaracteres(fText, 2, longitudEdit).trimmed().toUpper();
        PonerTextoEdicion(compacto);
    }
    Edicion->selectAll();
    AcabarEntrada();
}

void TIban::DoExit() {
    enCampo = false;
    ColorFondo(Edicion, ColorCampoNormal);
    // What is in the edit box is the text, without the blanks of the grouping.
    QString escrito = Edicion->text();
    // Turns ES91 2100 back into ES912100. The blanks stay only if the field's own set of allowed
    // characters includes one.
    if (caracteres.isEmpty() || !caracteres.contains(' ')) escrito.remove(' ');
    // Runs before OnExit, so the handler finds the value already checked, or empty if it was
    // refused.
    SetText(escrito);
    if (OnExit) OnExit(this);
    QFont f = Etiqueta->font();
    f.setUnderline(false);
    f.setBold(etiquetaNegrita);
    Etiqueta->setFont(f);
    ColorLetra(Etiqueta, ColorEtiquetaActual(), true);
    AcabarSalida();
}

}  // namespace vkt
