#include "platform/db/ExpresionFiltro.h"

namespace vkt::db {

namespace {

enum class Operador { Igual, Distinto, Menor, Mayor, MenorIgual, MayorIgual };

// What an operand holds once bound.
enum class Especie { Numero, Texto, Otro };

// How a bound comparison compares.
enum class Modo { Numero, Texto, General };

struct Operando {
    bool esCampo = false;
    QString nombre;        // field name as written
    int indice = -1;       // field position once bound
    QVariant valor;        // literal value
    QString comoTexto;     // a literal as written (numbers)
    Especie especie = Especie::Otro;
};

bool EsNulo(const QVariant& v) { return EsValorNulo(v); }
bool EsEntero(const QVariant& v) { return EsValorEntero(v); }
QString ComoTexto(const QVariant& v) { return ValorComoTexto(v); }


int CompararNumeros(const QVariant& a, const QVariant& b) {
    if (EsEntero(a) && EsEntero(b)) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    bool oka = false, okb = false;
    const double x = a.toDouble(&oka), y = b.toDouble(&okb);
    if (!oka || !okb) return CompararValores(a, b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool Cumple(Operador op, int c) {
    switch (op) {
    case Operador::Igual: return c == 0;
    case Operador::Distinto: return c != 0;
    case Operador::Menor: return c < 0;
    case Operador::Mayor: return c > 0;
    case Operador::MenorIgual: return c <= 0;
    case Operador::MayorIgual: return c >= 0;
    }
    return false;
}

// A LIKE pattern split at its "%" wildcards.
struct Patron {
    QStringList partes;
    bool comodin = false;

    static Patron De(const QString& texto) {
        Patron p;
        p.comodin = texto.contains(QLatin1Char('%'));
        p.partes = texto.split(QLatin1Char('%'));
        return p;
    }

    bool Casa(const QString& s) const {
        if (!comodin) return s == partes.front();
        const QString& primera = partes.front();
        const QString& ultima = partes.back();
        if (!s.startsWith(primera)) return false;
        qsizetype desde = primera.size();
        const qsizetype limite = s.size() - ultima.size();
        if (limite < desde) return false;
        for (int i = 1; i + 1 < partes.size(); ++i) {
            const qsizetype p = s.indexOf(partes[i], desde);
            if (p < 0 || p + partes[i].size() > limite) return false;
            desde = p + partes[i].size();
        }
        return s.endsWith(ultima);
    }
};

}  // namespace

struct TExpresionFiltro::Nodo {
    enum Tipo { Y, O, No, Comparacion, EsNulo, Como } tipo = Comparacion;
    std::vector<std::shared_ptr<const Nodo>> hijos;  // the terms of AND and OR, in order
    std::shared_ptr<const Nodo> a;                   // what NOT negates
    Operando izq, der;
    Operador op = Operador::Igual;
    bool negado = false;  // IS NOT NULL, NOT LIKE
    Modo modo = Modo::General;
    bool patronFijo = false;
    Patron patron;
};

namespace {

using Nodo = TExpresionFiltro::Nodo;
using PNodo = std::shared_ptr<Nodo>;

// ---------------------------------------------------------------- parsing

enum class Ficha { Nombre, Numero, Cadena, Op, ParenA, ParenC, Menos, Y, O, No, Es, Nulo, Como, Fin };

struct Token {
    Ficha tipo = Ficha::Fin;
    QString texto;
    Operador op = Operador::Igual;
    int posicion = 0;
};

// Brackets and NOTs nested deeper than this are refused: every level costs a
// few frames of the parser, the binding and the evaluation. Chains of AND and
// OR terms are lists, of any length.
constexpr int kMaxAnidamiento = 200;

class Analizador {
public:
    explicit Analizador(const QString& texto) : s_(texto) { Leer(); }

    PNodo Expresion() {
        PNodo n = Termino();
        if (t_.tipo != Ficha::O) return n;
        auto o = std::make_shared<Nodo>();
        o->tipo = Nodo::O;
        o->hijos.push_back(n);
        while (t_.tipo == Ficha::O) {
            Leer();
            o->hijos.push_back(Termino());
        }
        return o;
    }

    void ComprobarFin() {
        if (t_.tipo != Ficha::Fin) Fallo(QStringLiteral("sobra \"%1\"").arg(t_.texto));
    }

private:
    PNodo Termino() {
        PNodo n = Factor();
        if (t_.tipo != Ficha::Y) return n;
        auto y = std::make_shared<Nodo>();
        y->tipo = Nodo::Y;
        y->hijos.push_back(n);
        while (t_.tipo == Ficha::Y) {
            Leer();
            y->hijos.push_back(Factor());
        }
        return y;
    }

    // One more level of nesting, refused beyond the limit.
    struct Nivel {
        explicit Nivel(Analizador& a) : a_(a) {
            if (++a_.nivel_ > kMaxAnidamiento)
                a_.Fallo(QStringLiteral("más de %1 paréntesis o NOT anidados").arg(kMaxAnidamiento));
        }
        ~Nivel() { --a_.nivel_; }
        Analizador& a_;
    };

    PNodo Factor() {
        if (t_.tipo == Ficha::No) {
            Nivel nivel(*this);
            Leer();
            auto n = std::make_shared<Nodo>();
            n->tipo = Nodo::No;
            n->a = Factor();
            return n;
        }
        if (t_.tipo == Ficha::ParenA) {
            Nivel nivel(*this);
            Leer();
            PNodo n = Expresion();
            if (t_.tipo != Ficha::ParenC) Fallo(QStringLiteral("falta \")\""));
            Leer();
            return n;
        }
        return Condicion();
    }

    PNodo Condicion() {
        auto n = std::make_shared<Nodo>();
        n->izq = Operando_();
        if (t_.tipo == Ficha::Op) {
            n->tipo = Nodo::Comparacion;
            n->op = t_.op;
            Leer();
            n->der = Operando_();
        } else if (t_.tipo == Ficha::Es) {
            Leer();
            n->tipo = Nodo::EsNulo;
            if (t_.tipo == Ficha::No) {
                n->negado = true;
                Leer();
            }
            if (t_.tipo != Ficha::Nulo) Fallo(QStringLiteral("se esperaba NULL"));
            Leer();
        } else if (t_.tipo == Ficha::Como || t_.tipo == Ficha::No) {
            if (t_.tipo == Ficha::No) {
                n->negado = true;
                Leer();
                if (t_.tipo != Ficha::Como) Fallo(QStringLiteral("se esperaba LIKE"));
            }
            Leer();
            n->tipo = Nodo::Como;
            n->der = Operando_();
        } else {
            Fallo(t_.tipo == Ficha::Fin ? QStringLiteral("falta el operador de comparación")
                                        : QStringLiteral("se esperaba un operador de comparación y hay \"%1\"").arg(t_.texto));
        }
        return n;
    }

    Operando Operando_() {
        Operando o;
        bool negativo = false;
        if (t_.tipo == Ficha::Menos) {
            negativo = true;
            Leer();
            if (t_.tipo != Ficha::Numero) Fallo(QStringLiteral("se esperaba un número tras \"-\""));
        }
        switch (t_.tipo) {
        case Ficha::Nombre:
            o.esCampo = true;
            o.nombre = t_.texto;
            break;
        case Ficha::Numero: {
            o.comoTexto = (negativo ? QStringLiteral("-") : QString()) + t_.texto;
            bool ok = false;
            if (t_.texto.contains(QLatin1Char('.'))) {
                o.valor = QVariant(o.comoTexto.toDouble(&ok));
            } else {
                o.valor = QVariant(o.comoTexto.toLongLong(&ok));
                if (!ok) o.valor = QVariant(o.comoTexto.toDouble(&ok));
            }
            if (!ok) Fallo(QStringLiteral("número no válido \"%1\"").arg(o.comoTexto));
            o.especie = Especie::Numero;
            break;
        }
        case Ficha::Cadena:
            o.valor = QVariant(t_.texto);
            o.comoTexto = t_.texto;
            o.especie = Especie::Texto;
            break;
        case Ficha::Fin:
            Fallo(QStringLiteral("falta un operando"));
            break;
        default:
            Fallo(QStringLiteral("se esperaba un campo o un valor y hay \"%1\"").arg(t_.texto));
        }
        Leer();
        return o;
    }

    [[noreturn]] void Fallo(const QString& motivo) const { FalloEn(motivo, t_.posicion); }

    [[noreturn]] void FalloEn(const QString& motivo, int posicion) const {
        // A long text is quoted by its start only.
        const QString texto = s_.size() > 200 ? s_.left(200) + QStringLiteral("...") : s_;
        throw ErrorBD(QStringLiteral("Filtro no válido \"%1\": %2 (posición %3)").arg(texto, motivo).arg(posicion + 1));
    }

    void Leer() {
        const int n = int(s_.size());
        while (i_ < n && s_[i_].isSpace()) ++i_;
        t_ = Token();
        t_.posicion = i_;
        if (i_ >= n) return;
        const QChar c = s_[i_];
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int inicio = i_;
            while (i_ < n && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_'))) ++i_;
            t_.texto = s_.mid(inicio, i_ - inicio);
            const QString m = t_.texto.toUpper();
            if (m == QLatin1String("AND")) t_.tipo = Ficha::Y;
            else if (m == QLatin1String("OR")) t_.tipo = Ficha::O;
            else if (m == QLatin1String("NOT")) t_.tipo = Ficha::No;
            else if (m == QLatin1String("IS")) t_.tipo = Ficha::Es;
            else if (m == QLatin1String("NULL")) t_.tipo = Ficha::Nulo;
            else if (m == QLatin1String("LIKE")) t_.tipo = Ficha::Como;
            else t_.tipo = Ficha::Nombre;
            return;
        }
        if (c == QLatin1Char('[')) {
            const int cierre = int(s_.indexOf(QLatin1Char(']'), i_ + 1));
            if (cierre < 0) FalloEn(QStringLiteral("falta \"]\""), i_);
            t_.tipo = Ficha::Nombre;
            t_.texto = s_.mid(i_ + 1, cierre - i_ - 1).trimmed();
            if (t_.texto.isEmpty()) FalloEn(QStringLiteral("nombre de campo vacío"), i_);
            i_ = cierre + 1;
            return;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i_ + 1 < n && s_[i_ + 1].isDigit())) {
            const int inicio = i_;
            while (i_ < n && s_[i_].isDigit()) ++i_;
            if (i_ < n && s_[i_] == QLatin1Char('.')) {
                ++i_;
                while (i_ < n && s_[i_].isDigit()) ++i_;
            }
            if (i_ < n && (s_[i_].isLetter() || s_[i_] == QLatin1Char('_') || s_[i_] == QLatin1Char('.')))
                FalloEn(QStringLiteral("número no válido"), inicio);
            t_.tipo = Ficha::Numero;
            t_.texto = s_.mid(inicio, i_ - inicio);
            return;
        }
        if (c == QLatin1Char('\'')) {
            const int inicio = i_;
            QString texto;
            ++i_;
            for (;;) {
                if (i_ >= n) FalloEn(QStringLiteral("texto sin cerrar"), inicio);
                if (s_[i_] == QLatin1Char('\'')) {
                    if (i_ + 1 < n && s_[i_ + 1] == QLatin1Char('\'')) {
                        texto += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                texto += s_[i_++];
            }
            t_.tipo = Ficha::Cadena;
            t_.texto = texto;
            return;
        }
        auto siguiente = [&](char x) { return i_ + 1 < n && s_[i_ + 1] == QLatin1Char(x); };
        t_.tipo = Ficha::Op;
        switch (c.unicode()) {
        case '(': t_.tipo = Ficha::ParenA; t_.texto = QStringLiteral("("); ++i_; return;
        case ')': t_.tipo = Ficha::ParenC; t_.texto = QStringLiteral(")"); ++i_; return;
        case '-': t_.tipo = Ficha::Menos; t_.texto = QStringLiteral("-"); ++i_; return;
        case '=': t_.op = Operador::Igual; t_.texto = QStringLiteral("="); ++i_; return;
        case '<':
            if (siguiente('>')) { t_.op = Operador::Distinto; t_.texto = QStringLiteral("<>"); i_ += 2; }
            else if (siguiente('=')) { t_.op = Operador::MenorIgual; t_.texto = QStringLiteral("<="); i_ += 2; }
            else { t_.op = Operador::Menor; t_.texto = QStringLiteral("<"); ++i_; }
            return;
        case '>':
            if (siguiente('=')) { t_.op = Operador::MayorIgual; t_.texto = QStringLiteral(">="); i_ += 2; }
            else { t_.op = Operador::Mayor; t_.texto = QStringLiteral(">"); ++i_; }
            return;
        case '!':
            if (siguiente('=')) { t_.op = Operador::Distinto; t_.texto = QStringLiteral("!="); i_ += 2; return; }
            break;
        default:
            break;
        }
        FalloEn(QStringLiteral("carácter no válido \"%1\"").arg(c), i_);
    }

    const QString& s_;
    int i_ = 0;
    int nivel_ = 0;
    Token t_;
};

// ---------------------------------------------------------------- binding

Especie EspecieDe(TipoDato t) {
    switch (t) {
    case TipoDato::Entero: case TipoDato::EnteroLargo: case TipoDato::Real: case TipoDato::Decimal:
        return Especie::Numero;
    case TipoDato::Texto: case TipoDato::Memo:
        return Especie::Texto;
    default:
        return Especie::Otro;
    }
}

class Enlazador {
public:
    Enlazador(const QString& texto, const std::vector<DefCampo>& campos) : texto_(texto), campos_(campos) {}

    std::shared_ptr<const Nodo> Enlazar(const Nodo& n) const {
        auto r = std::make_shared<Nodo>(n);
        switch (n.tipo) {
        case Nodo::Y: case Nodo::O:
            for (auto& h : r->hijos) h = Enlazar(*h);
            break;
        case Nodo::No:
            r->a = Enlazar(*n.a);
            break;
        case Nodo::EsNulo:
            EnlazarOperando(r->izq);
            break;
        case Nodo::Como:
            EnlazarOperando(r->izq);
            EnlazarOperando(r->der);
            RefusarBinario(r->izq);
            RefusarBinario(r->der);
            if (!r->der.esCampo) {
                r->patronFijo = true;
                r->patron = Patron::De(ComoTexto(r->der.valor));
            }
            break;
        case Nodo::Comparacion:
            EnlazarOperando(r->izq);
            EnlazarOperando(r->der);
            r->modo = ModoDe(r->izq, r->der);
            break;
        }
        return r;
    }

private:
    void EnlazarOperando(Operando& o) const {
        if (!o.esCampo) return;
        o.indice = -1;
        for (size_t i = 0; i < campos_.size(); ++i) {
            if (campos_[i].Nombre.compare(o.nombre, Qt::CaseInsensitive) == 0) {
                o.indice = int(i);
                break;
            }
        }
        if (o.indice < 0) Fallo(QStringLiteral("el campo %1 no existe").arg(o.nombre));
        const TipoDato t = campos_[size_t(o.indice)].Tipo;
        o.especie = EspecieDe(t);
    }

    void RefusarBinario(const Operando& o) const {
        if (o.esCampo && campos_[size_t(o.indice)].Tipo == TipoDato::Blob)
            Fallo(QStringLiteral("el campo %1 no se puede comparar").arg(o.nombre));
    }

    // A text literal compared with a numeric operand becomes a number.
    void ANumero(Operando& literal, const Operando& otro) const {
        const QString t = literal.comoTexto.trimmed();
        bool ok = false;
        QVariant v(t.toLongLong(&ok));
        if (!ok) v = QVariant(t.toDouble(&ok));
        if (!ok)
            Fallo(QStringLiteral("'%1' no es un número y se compara con %2")
                      .arg(literal.comoTexto, otro.esCampo ? otro.nombre : otro.comoTexto));
        literal.valor = v;
        literal.especie = Especie::Numero;
    }

    Modo ModoDe(Operando& x, Operando& y) const {
        RefusarBinario(x);
        RefusarBinario(y);
        if (x.especie == Especie::Otro || y.especie == Especie::Otro) return Modo::General;
        if (x.especie == y.especie) return x.especie == Especie::Numero ? Modo::Numero : Modo::Texto;
        // One number, one text.
        Operando& num = x.especie == Especie::Numero ? x : y;
        Operando& tex = x.especie == Especie::Numero ? y : x;
        if (num.esCampo && !tex.esCampo) {
            ANumero(tex, num);
            return Modo::Numero;
        }
        if (!num.esCampo && tex.esCampo) {
            num.valor = QVariant(num.comoTexto);
            num.especie = Especie::Texto;
            return Modo::Texto;
        }
        return Modo::General;
    }

    [[noreturn]] void Fallo(const QString& motivo) const {
        throw ErrorBD(QStringLiteral("Filtro no válido \"%1\": %2").arg(texto_, motivo));
    }

    const QString& texto_;
    const std::vector<DefCampo>& campos_;
};

// ---------------------------------------------------------------- evaluation

template <class Fuente>
QVariant ValorDe(const Operando& o, const Fuente& fuente) {
    return o.esCampo ? fuente(o.indice) : o.valor;
}

template <class Fuente>
bool Evaluar(const Nodo& n, const Fuente& fuente) {
    switch (n.tipo) {
    case Nodo::Y:
        for (const auto& h : n.hijos)
            if (!Evaluar(*h, fuente)) return false;
        return true;
    case Nodo::O:
        for (const auto& h : n.hijos)
            if (Evaluar(*h, fuente)) return true;
        return false;
    case Nodo::No: return !Evaluar(*n.a, fuente);
    case Nodo::EsNulo: return EsNulo(ValorDe(n.izq, fuente)) != n.negado;
    case Nodo::Como: {
        const QString s = ComoTexto(ValorDe(n.izq, fuente));
        const bool casa = n.patronFijo ? n.patron.Casa(s) : Patron::De(ComoTexto(ValorDe(n.der, fuente))).Casa(s);
        return casa != n.negado;
    }
    case Nodo::Comparacion: {
        const QVariant x = ValorDe(n.izq, fuente);
        const QVariant y = ValorDe(n.der, fuente);
        int c = 0;
        switch (n.modo) {
        case Modo::Texto:
            c = QString::compare(ComoTexto(x), ComoTexto(y), Qt::CaseSensitive);
            break;
        case Modo::Numero:
            if (EsNulo(x) || EsNulo(y)) return false;
            c = CompararNumeros(x, y);
            break;
        case Modo::General:
            if (EsNulo(x) || EsNulo(y)) return false;
            c = CompararValores(x, y);
            break;
        }
        return Cumple(n.op, c);
    }
    }
    return false;
}

void Usados(const Nodo& n, QStringList& l) {
    auto anadir = [&](const Operando& o) {
        if (o.esCampo && !l.contains(o.nombre, Qt::CaseInsensitive)) l << o.nombre;
    };
    for (const auto& h : n.hijos) Usados(*h, l);
    if (n.a) Usados(*n.a, l);
    anadir(n.izq);
    anadir(n.der);
}

}  // namespace

TExpresionFiltro::TExpresionFiltro() = default;

TExpresionFiltro::TExpresionFiltro(const QString& texto) : texto_(texto) {
    if (texto.trimmed().isEmpty()) return;
    Analizador a(texto_);
    PNodo n = a.Expresion();
    a.ComprobarFin();
    arbol_ = n;
}

void TExpresionFiltro::Enlazar(const std::vector<DefCampo>& campos) {
    if (!arbol_) return;
    enlazado_ = Enlazador(texto_, campos).Enlazar(*arbol_);
}

void TExpresionFiltro::Enlazar(const TDataSet& ds) {
    std::vector<DefCampo> campos;
    campos.reserve(size_t(ds.FieldCount()));
    for (int i = 0; i < ds.FieldCount(); ++i) campos.push_back(ds.Campo(i));
    Enlazar(campos);
}

bool TExpresionFiltro::Evaluar(const std::vector<QVariant>& fila) const {
    if (!arbol_) return true;
    if (!enlazado_) throw ErrorBD(QStringLiteral("Filtro \"%1\" sin enlazar a los campos").arg(texto_));
    return vkt::db::Evaluar(*enlazado_, [&fila](int i) -> const QVariant& {
        static const QVariant nulo;
        return size_t(i) < fila.size() ? fila[size_t(i)] : nulo;
    });
}

bool TExpresionFiltro::Evaluar(const TDataSet& ds) const {
    if (!arbol_) return true;
    if (!enlazado_) throw ErrorBD(QStringLiteral("Filtro \"%1\" sin enlazar a los campos").arg(texto_));
    return vkt::db::Evaluar(*enlazado_, [&ds](int i) { return ds.Valor(i); });
}

QStringList TExpresionFiltro::CamposUsados() const {
    QStringList l;
    if (arbol_) Usados(*arbol_, l);
    return l;
}

}  // namespace vkt::db
