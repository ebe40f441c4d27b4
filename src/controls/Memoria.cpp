#include "controls/Memoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <cmath>

#include "controls/CodigosTecla.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FormularioDe.h"

namespace vkt {

std::function<void(TForm_MemoriaPropiedades&)> TMemoria::AlMostrarPropiedades;

namespace {

constexpr int kColumnaImporte = 11;

// The keys the memo looks at (Windows key codes): Enter, Ctrl, Esc, the
// navigation keys, Insert, Delete and F1 to F12.
bool TeclaMirada(int Key) {
    return Key == 13 || Key == 17 || Key == 27 || (Key >= 33 && Key <= 40) || Key == 45 || Key == 46 ||
           (Key >= 112 && Key <= 123);
}

// An amount with thousands separators and two decimals, in the format settings.
QString ImporteConMiles(double v) {
    const os::TRegional& r = os::Regional();
    QString t = QString::number(std::fabs(v), 'f', 2);
    const int punto = t.indexOf('.');
    QString entera = t.left(punto);
    const QString dec = t.mid(punto + 1);
    for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, r.SeparadorMiles);
    return (v < 0 ? QStringLiteral("-") : QString()) + entera + r.SeparadorDecimal + dec;
}

double LeerNumero(QString t) {
    const os::TRegional& r = os::Regional();
    t = t.trimmed();
    if (r.SeparadorDecimal != QLatin1Char('.')) t.replace(r.SeparadorDecimal, QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

// ---- the text-properties dialog ----

TForm_MemoriaPropiedades::TForm_MemoriaPropiedades(TMemoria& Memoria) : QDialog(&Memoria), memoria_(Memoria) {
    setWindowTitle(QStringLiteral("Propiedades del Texto Seleccionado"));
    setFixedSize(274, 131);
    auto* tablero = new TTablero(this);
    tablero->setGeometry(0, 0, 274, 131);
    auto* l1 = new QLabel(QStringLiteral("Tipo de Letra"), tablero);
    l1->move(8, 10);
    TipoLetra = new QComboBox(tablero);
    TipoLetra->addItems({QString(), "Courier", "Arial", "Verdana", "Times new Roman"});
    TipoLetra->setGeometry(90, 6, 160, 21);
    auto* l2 = new QLabel(QStringLiteral("Color"), tablero);
    l2->move(8, 38);
    Color = new QComboBox(tablero);
    Color->addItems({QString(), "Negro", "Rojo", "Azul"});
    Color->setGeometry(90, 34, 100, 21);
    auto* grupo = new QGroupBox(QStringLiteral("Estado"), tablero);
    grupo->setGeometry(8, 60, 180, 64);
    Negrita = new QCheckBox(QStringLiteral("Negrita"), grupo);
    Negrita->move(8, 18);
    Cursiva = new QCheckBox(QStringLiteral("Cursiva"), grupo);
    Cursiva->move(90, 18);
    Subrayado = new QCheckBox(QStringLiteral("Subrayado"), grupo);
    Subrayado->move(8, 40);
    BitBtn1 = new QPushButton(QStringLiteral("Aceptar"), tablero);
    BitBtn1->setGeometry(196, 96, 70, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        ComprobarEstado();
        accept();
    });
}

void TForm_MemoriaPropiedades::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    const QTextCharFormat f = memoria_.textCursor().charFormat();
    Negrita->setChecked(f.fontWeight() >= QFont::Bold);
    Cursiva->setChecked(f.fontItalic());
    Subrayado->setChecked(f.fontUnderline());
    static const QStringList fuentes = {"Courier", "Arial", "Verdana", "Times New Roman"};
    TipoLetra->setCurrentIndex(int(fuentes.indexOf(memoria_.FFuente)) + 1);
    const int color = ui::BGRDesdeColor(f.foreground().color());
    Color->setCurrentIndex(color == 0 ? 1 : color == 255 ? 2 : 3);
}

void TForm_MemoriaPropiedades::ComprobarEstado() {
    memoria_.FNegrita = Negrita->isChecked();
    memoria_.FSubrayado = Subrayado->isChecked();
    memoria_.FCursiva = Cursiva->isChecked();
    static const char* fuentes[] = {"Courier", "Arial", "Verdana", "Times New Roman"};
    const int t = TipoLetra->currentIndex();
    if (t >= 1 && t <= 4) memoria_.FFuente = QString::fromLatin1(fuentes[t - 1]);
    static const int colores[] = {0, 255, 16711680};
    const int c = Color->currentIndex();
    if (c >= 1 && c <= 3) memoria_.FColorFuente = colores[c - 1];
}

void TForm_MemoriaPropiedades::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12) {
        reject();  // closes without taking the choices
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- the memo ----

TMemoria::TMemoria(QWidget* padre) : QTextEdit(padre) {
    QFont f(QStringLiteral("Courier New"), 10);
    setFont(f);
    setTextColor(Qt::black);
    setLineWrapMode(QTextEdit::NoWrap);
    setAcceptRichText(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(ColorCampoNormal));
    setPalette(p);
}

TMemoria::~TMemoria() = default;

QStringList TMemoria::Lines() const {
    QStringList l;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) l << b.text();
    if (l.size() == 1 && l.front().isEmpty()) l.clear();
    return l;
}

void TMemoria::SetLines(const QStringList& Lineas) { setPlainText(Lineas.join('\n')); }

void TMemoria::SetValor(const QVariant& Valor) {
    const QString t = (Valor.isNull() || !Valor.isValid()) ? QString() : Valor.toString();
    if (t != toPlainText()) setPlainText(t);
}

void TMemoria::MostrarLeido(const QVariant& Valor) {
    SetValor(db::EsValorNulo(Valor) ? QString() : Valor.toString());
}

void TMemoria::SetFocus() {
    setFocus();
    SituarCursor();
}

void TMemoria::Pintar() {
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
}

TMemoria* TMemoria::Relacionado() const {
    if (MemoRelacionado.isEmpty()) return nullptr;
    const QWidget* dueno = ui::FormularioDe(this);
    if (!dueno) return nullptr;
    for (TMemoria* m : dueno->findChildren<TMemoria*>())
        if (m != this && m->objectName() == MemoRelacionado) return m;
    return nullptr;
}

double TMemoria::Calculo() const {
    double suma = 0;
    const int W = MaxLongitud;
    for (const QString& linea : Lines()) {
        QString col = linea.mid(W - kColumnaImporte, kColumnaImporte);
        const bool negativo = col.contains('-');
        col.remove(' ').remove('-').remove('.');
        const double v = LeerNumero(col);
        suma += negativo ? -v : v;
    }
    return suma;
}

void TMemoria::DevolverEuros() {
    const int W = MaxLongitud;
    QStringList lineas = Lines();
    bool cambio = false;
    for (QString& linea : lineas) {
        QString col = linea.mid(W - kColumnaImporte, kColumnaImporte);
        col.remove('.');
        const double x = LeerNumero(col);
        if (x == 0) continue;
        const double euros = std::round(x / 166.386 * 100.0) / 100.0;
        linea = linea.left(W - kColumnaImporte).leftJustified(W - kColumnaImporte, ' ') +
                ImporteConMiles(euros).rightJustified(kColumnaImporte, ' ');
        cambio = true;
    }
    if (cambio) SetLines(lineas);
}

void TMemoria::PonerCursorFinLinea(int Linea) {
    QTextBlock b = document()->findBlockByNumber(std::min(Linea, document()->blockCount() - 1));
    if (!b.isValid()) return;
    QTextCursor c = textCursor();
    c.setPosition(b.position() + b.length() - 1);
    setTextCursor(c);
}

void TMemoria::SituarCursor() {
    if (TMemoria* r = Relacionado()) r->PonerCursorFinLinea(LineaCursor());
}

void TMemoria::InsertarLinea() {
    TMemoria* r = Relacionado();
    if (!r) return;
    const int y = LineaCursor();
    QStringList l = r->Lines();
    while (l.size() < y) l << QString();
    l.insert(y, QString());
    r->SetLines(l);
}

void TMemoria::BorrarLinea() {
    TMemoria* r = Relacionado();
    if (!r) return;
    const int y = LineaCursor();
    QStringList l = r->Lines();
    if (y < l.size()) {
        l.removeAt(y);
        r->SetLines(l);
    }
}

bool TMemoria::CrearPanel() {
    TForm_MemoriaPropiedades d(*this);
    if (AlMostrarPropiedades) AlMostrarPropiedades(d);
    return d.exec() == QDialog::Accepted;
}

void TMemoria::ModificarStilos() {
    QTextCharFormat f;
    f.setFontWeight(FNegrita ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(FSubrayado);
    f.setFontItalic(FCursiva);
    if (FColorFuente == 0 || FColorFuente == 255 || FColorFuente == 16711680)
        f.setForeground(ui::ColorDesdeBGR(FColorFuente));
    f.setFontPointSize(10);
    f.setFontFamilies({FFuente});
    textCursor().mergeCharFormat(f);
}

void TMemoria::PropiedadesTexto() {
    if (CrearPanel()) ModificarStilos();
}

void TMemoria::PonerLinea(int Indice, const QString& Texto) {
    QTextBlock b = document()->findBlockByNumber(Indice);
    if (!b.isValid()) return;
    QTextCursor c(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(Texto);
    QTextCursor fin(document()->findBlockByNumber(Indice));
    fin.movePosition(QTextCursor::EndOfBlock);
    setTextCursor(fin);
}

QString TMemoria::Justificar(const QString& Linea, int Ancho) {
    const int a = int(Linea.size());
    const int b = int(Linea.count(' '));
    if (Ancho - a < 0 || b == 0) return Linea;  // too long, or nothing to widen
    const int c = (Ancho - a) / b, r = (Ancho - a) % b;
    QString s;
    for (QChar ch : Linea) s += ch == ' ' ? QString(c + 1, ' ') : QString(ch);
    if (r != 0) {
        QString t;
        int puestos = 0;
        for (int i = 0; i < s.size(); ++i) {
            if (puestos < r && i > 0 && s[i] != ' ' && s[i - 1] == ' ') {
                t += ' ';
                ++puestos;
            }
            t += s[i];
        }
        s = t;
    }
    return s;
}

void TMemoria::JustificarLineaMemoria() {
    const int y = LineaCursor();
    const QString l = document()->findBlockByNumber(y).text();
    const QString j = Justificar(l, MaxLongitud - kColumnaImporte);
    if (j != l) PonerLinea(y, j);
}

void TMemoria::RecortarLinea() {
    const int y = LineaCursor();
    const int ancho = MaxLongitud - kColumnaImporte;
    const QString l = document()->findBlockByNumber(y).text();
    PonerLinea(y, l.left(ancho).leftJustified(ancho, ' '));
}

bool TMemoria::SetOnTeclado(int Key, Qt::KeyboardModifiers) {
    if (!TeclaMirada(Key)) return false;
    bool tomada = false;
    TMemoria* r = Relacionado();
    switch (Key) {
    case 13: InsertarLinea(); break;
    case 38:
    case 40:
        if (r) SituarCursor();
        break;
    case 46:
        if (r && textCursor().block().text().isEmpty()) BorrarLinea();
        break;
    case 119:
        JustificarLineaMemoria();
        tomada = true;
        break;
    case 122:
        RecortarLinea();
        tomada = true;
        break;
    default: break;
    }
    if (r) SituarCursor();
    return tomada;
}

void TMemoria::keyPressEvent(QKeyEvent* e) {
    int k = CodigoTeclaWindows(e->key(), e->modifiers());
    if (!TeclaMirada(k)) k = 0;
    if (k != 0 && SetOnTeclado(k, e->modifiers())) return;
    QTextEdit::keyPressEvent(e);
    if (k != 0 && Relacionado()) SituarCursor();  // after the edit moved the caret
}

void TMemoria::focusInEvent(QFocusEvent* e) {
    QTextEdit::focusInEvent(e);
    if (!enCampo) DoEnter();
}

void TMemoria::focusOutEvent(QFocusEvent* e) {
    QTextEdit::focusOutEvent(e);
    if (SaleDelCampo(*e, this, [this] {
            if (enCampo) DoExit();
        }) &&
        enCampo)
        DoExit();
}

void TMemoria::DoEnter() {
    enCampo = true;
    if (EnlaceBarra* b = BarraDelControl(this, Barra)) b->CerrarBarraListados();
    if (OnEnter) OnEnter(this);
    QPalette p = palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(ColorCampoActivo));
    setPalette(p);
    if (TMemoria* r = Relacionado())
        if (r->document()->isEmpty()) r->setPlainText(QString());
    if (document()->isEmpty()) {
        QTextCursor c = textCursor();
        c.setPosition(0);
        setTextCursor(c);
    }
    if (Barra != 0)
        if (EnlaceBarra* b1 = BarraDelControl(this, 1)) b1->SetComponenteFoco(this);
}

void TMemoria::DoExit() {
    enCampo = false;
    QPalette p = palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(ColorCampoNormal));
    setPalette(p);
    if (OnExit) OnExit(this);
    if (TMemoria* r = Relacionado()) r->PonerCursorFinLinea(LineaCursor());
    if (TipodeBarra == meDetalle && OnSalidaDetalle) OnSalidaDetalle(this, true);
}

}  // namespace vkt
