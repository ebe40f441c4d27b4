#include "controls/Entrada.h"

#include <QFontMetrics>
#include <cmath>

#include "app/Aplicacion.h"
#include "platform/ui/Colores.h"

namespace vkt {

namespace {

constexpr int kAnchoEdicionInicial = 121;  // a new edit box
constexpr int kAnchoBotonCal = 24;

void PonerColores(QWidget* w, int fondo, int letra) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::ColorDesdeBGR(fondo));
    p.setColor(QPalette::Text, ui::ColorDesdeBGR(letra));
    w->setPalette(p);
}

void PonerColorLetra(QLabel* l, int color) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(color));
    l->setPalette(p);
}

void Negrita(QWidget* w, bool si) {
    QFont f = w->font();
    f.setBold(si);
    w->setFont(f);
}

}  // namespace

TEntrada::TEntrada(QWidget* padre) : QFrame(padre) {
    setFrameStyle(QFrame::NoFrame);
    Etiqueta = new QLabel(QStringLiteral("Título"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta->move(0, 3);
    PonerColorLetra(Etiqueta, ColorLabelNormal);
    CrearEdicion();
    SetTamano(TaNormal);
    fText.clear();
    ColocarControles();
}

void TEntrada::CrearEdicion() {
    Edicion = new TEditVKT(this);
    Edicion->setObjectName(QStringLiteral("Edicion"));
    Edicion->resize(kAnchoEdicionInicial, Edicion->height());
    PonerColores(Edicion, ColorCampoNormal, ColorFontNormal);
    Negrita(Edicion, true);
    Edicion->setMaxLength(longitudEdit);
    Edicion->SetAlineacion(alineacion);
    Edicion->setText(fText);
    QObject::connect(Edicion, &QLineEdit::textEdited, this, [this](const QString& t) {
        if ((mayusculas || MayusculasPorTipo()) && t != t.toUpper()) {
            const int cursor = Edicion->cursorPosition();
            Edicion->setText(t.toUpper());
            Edicion->setCursorPosition(cursor);
        }
    });
    QObject::connect(Edicion, &QLineEdit::textChanged, this, [this] {
        if (!CambiodeClave && OnCambio) OnCambio(this);
    });
    Edicion->show();
}

void TEntrada::CrearCombo() {
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setMaxVisibleItems(30);
    ComboBox->setFocusPolicy(Qt::StrongFocus);
    PonerColores(ComboBox, ColorCampoNormal, ColorFontNormal);
    Negrita(ComboBox, true);
    if (comboWidth) ComboBox->resize(comboWidth, ComboBox->height());
    EntradaenCombo();
    QObject::connect(ComboBox, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const QString t = i > 0 ? QString::number(i) : QString();
        if (t == fText) return;
        fText = t;
        FCambiado = true;
        if (OnChange) OnChange(this);
    });
    ComboBox->show();
}

void TEntrada::CrearCheck() {
    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("CheckBox"));
    checkBox->resize(13, checkBox->sizeHint().height());
    checkBox->setFocusPolicy(stopenCheck ? Qt::StrongFocus : Qt::ClickFocus);
    checkBox->setChecked(fText == QStringLiteral("*"));
    QObject::connect(checkBox, &QCheckBox::clicked, this, [this](bool marcado) {
        fText = marcado ? QStringLiteral("*") : QString();
        FCambiado = true;
        if (OnChange) OnChange(this);
    });
    checkBox->show();
}

void TEntrada::CrearBotonCalendario() {
    botonCal = new TBotonGrafico(this);
    botonCal->setObjectName(QStringLiteral("BotonCal"));
    botonCal->setText(QStringLiteral("…"));
    botonCal->resize(kAnchoBotonCal - 1, Edicion ? Edicion->height() : 21);
    botonCal->show();
}

void TEntrada::SetTitulo(const QString& Valor) {
    if (Valor == Etiqueta->text()) return;
    Etiqueta->setText(Valor);
    Etiqueta->adjustSize();
}

void TEntrada::SetTituloPos(TTituloPos Valor) {
    if (Valor == tituloPos) return;
    tituloPos = Valor;
    ColocarControles();
}

void TEntrada::SetCentrarTitulo(bool Valor) {
    if (Valor == centrarTitulo) return;
    centrarTitulo = Valor;
    ColocarControles();
}

void TEntrada::SetTituloEsp(int Valor) {
    if (Valor == tituloEsp) return;
    tituloEsp = Valor;
    ColocarControles();
}

void TEntrada::SetText(const QString& Valor) {
    if (Valor == fText) return;
    fText = Valor;
    switch (tipoEntrada) {
    case TeEdit:
    case TeFechaCalendar:
        CambiodeClave = true;
        Edicion->setText(Valor);
        CambiodeClave = false;
        break;
    case TeOpciones:
        if (ComboBox->count() == 0) EntradaenCombo();
        if (ComboBox->count() > 0) ComboBox->setCurrentIndex(Ve() < ComboBox->count() ? Ve() : -1);
        else ComboBox->setCurrentIndex(-1);
        break;
    case TeCheck:
        checkBox->setChecked(Valor == QStringLiteral("*"));
        if (!NoChequearCambios && OnChange) OnChange(this);
        break;
    }
}

void TEntrada::PonerPermitidos(const QString& extra, bool conservar) {
    if (!conservar) permitidos.reset();
    permitidos.set(8);
    for (QChar c : extra)
        if (c.unicode() <= 255) permitidos.set(c.unicode());
}

void TEntrada::SetTipo(TEntradaTipo Valor) {
    tipo = Valor;
    if (tipoEntrada != TeEdit && tipoEntrada != TeFechaCalendar) return;
    const QString digitos = QStringLiteral("0123456789");
    bool password = false;
    TAlignment a = taLeftJustify;
    switch (Valor) {
    case Texto:
    case email: PonerPermitidos(caracteres, true); break;
    case Contrasena:
        PonerPermitidos(caracteres, true);
        password = true;
        break;
    case Entero:
    case EnteroLargo:
    case Hora: PonerPermitidos(digitos + (HorasNegativas ? QStringLiteral("-") : QString()), false); break;
    case Fecha:
    case AnoMes:
    case MesDia: PonerPermitidos(digitos, false); break;
    case Numero:
    case NumeroCorto:
    case Cientifico: PonerPermitidos(digitos + QStringLiteral(",-."), false); break;
    case Importe:
        PonerPermitidos(digitos + QStringLiteral("*+,-./="), false);
        a = taRightJustify;
        break;
    case NIF:
        PonerPermitidos(digitos + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), false);
        break;
    }
    Edicion->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    alineacion = a;
    Edicion->SetAlineacion(a);
    if (MayusculasPorTipo()) Edicion->setText(Edicion->text().toUpper());
}

void TEntrada::SetTipoEntrada(TTipoEntrada Valor) {
    if (Valor == tipoEntrada) return;
    const TTipoEntrada antes = tipoEntrada;
    tipoEntrada = Valor;
    const auto liberar = [](auto*& w) {
        delete w;
        w = nullptr;
    };
    switch (Valor) {
    case TeEdit:
        liberar(ComboBox), liberar(checkBox), liberar(botonCal);
        if (!Edicion) CrearEdicion();
        Edicion->resize(kAnchoEdicionInicial, Edicion->height());
        Edicion->show();
        if (antes == TeOpciones || antes == TeCheck) SetLongitudEdit(5);
        break;
    case TeOpciones:
        liberar(checkBox), liberar(botonCal);
        if (!Edicion) CrearEdicion();
        Edicion->hide();
        Edicion->resize(0, Edicion->height());
        CrearCombo();
        break;
    case TeCheck:
        liberar(Edicion), liberar(ComboBox), liberar(botonCal);
        CrearCheck();
        break;
    case TeFechaCalendar:
        liberar(ComboBox), liberar(checkBox);
        if (!Edicion) CrearEdicion();
        Edicion->resize(std::max(Edicion->width(), kAnchoEdicionInicial), Edicion->height());
        Edicion->show();
        CrearBotonCalendario();
        if (antes == TeOpciones || antes == TeCheck) SetLongitudEdit(5);
        SetTipo(Fecha);
        break;
    }
    ColocarControles();
}

void TEntrada::SetCaracteres(const QString& Valor) {
    permitidos.reset();
    PonerPermitidos(Valor, true);
    caracteres = Valor;
}

void TEntrada::SetMayusculas(bool Valor) {
    if (Valor == mayusculas) return;
    if (tipoEntrada == TeEdit && Valor) Edicion->setText(Edicion->text().toUpper());
    mayusculas = Valor && tipoEntrada == TeEdit;
}

void TEntrada::SetEdicionWidth(int Valor) {
    if (Valor == edicionWidth) return;
    if (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar) {
        Edicion->resize(Valor, Edicion->height());
        edicionWidth = Valor;
        ColocarControles();
    }
}

void TEntrada::SetComboWidth(int Valor) {
    if (tipoEntrada != TeOpciones) return;
    ComboBox->resize(Valor, ComboBox->height());
    comboWidth = Valor;
    ColocarControles();
}

void TEntrada::SetAlineacion(TAlignment Valor) {
    if (Valor == alineacion) return;
    if (Edicion && (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar)) Edicion->SetAlineacion(Valor);
    alineacion = Valor;
}

void TEntrada::SetEtiquetaColor(ColoresEtiqueta Valor) {
    if (Valor == etiquetaColor) return;
    static const int colores[] = {0, 255, 32768, 0, 8421504};
    PonerColorLetra(Etiqueta, Valor == aeNormal ? ColorLabelNormal : colores[Valor]);
    etiquetaColor = Valor;
}

void TEntrada::SetEtiquetaNegrita(bool Valor) {
    if (Valor == etiquetaNegrita) return;
    Negrita(Etiqueta, Valor);
    Etiqueta->adjustSize();
    etiquetaNegrita = Valor;
}

void TEntrada::SetLongitudEdit(int Valor) {
    if (Valor == longitudEdit) return;
    if (Edicion && (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar)) Edicion->setMaxLength(Valor);
    longitudEdit = Valor;
}

void TEntrada::SetTamano(TTamano Valor) {
    static const int altos[] = {21, 28, 19, 13};
    static const int puntos[] = {8, 12, 7, 7};
    QFont f(QStringLiteral("DejaVu Sans"));  // Verdana's free stand-in
    f.setPointSize(puntos[Valor]);
    QFont fe = f;
    fe.setBold(etiquetaNegrita);
    Etiqueta->setFont(fe);
    Etiqueta->adjustSize();
    for (QWidget* w : {static_cast<QWidget*>(Edicion), static_cast<QWidget*>(ComboBox)}) {
        if (!w) continue;
        QFont fw = f;
        fw.setBold(w->font().bold());
        w->setFont(fw);
        w->resize(w->width(), altos[Valor]);
    }
    if (Edicion) Edicion->setFrame(Valor != TaSuperpequeno);
    resize(width(), altos[Valor]);
    tamano = Valor;
}

void TEntrada::SetStopenCheck(bool Valor) {
    if (Valor == stopenCheck) return;
    if (checkBox) checkBox->setFocusPolicy(Valor ? Qt::StrongFocus : Qt::ClickFocus);
    stopenCheck = Valor;
}

void TEntrada::SetPosicionar(int Valor) {
    if (Valor != 0 && Edicion && (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar)) {
        Edicion->setFocus();
        Edicion->setSelection(Valor - 1, 1);
    }
    posicionar = Valor;
}

bool TEntrada::Permitido(QChar c) const {
    // A text field without its own characters takes any key.
    if ((tipo == Texto || tipo == Contrasena || tipo == email) && caracteres.isEmpty()) return true;
    return c.unicode() <= 255 && permitidos.test(c.unicode());
}

int TEntrada::Ve() const { return fText.trimmed().isEmpty() ? 0 : fText.trimmed().toInt(); }

QVariant TEntrada::Valor() const {
    switch (tipo) {
    case Entero: return Ve();
    case Numero:
    case NumeroCorto:
    case EnteroLargo:
    case Importe:
    case Cientifico: return fV;
    case Fecha:
    case Hora:
    case AnoMes:
    case MesDia: return fVf;
    default: return fText;
    }
}

void TEntrada::EntradaenCombo() {
    if (!ComboBox) return;
    if (tipoEntrada == TeOpciones && TabladeOpciones != 0) {
        items.clear();
        const TAplicacion* app = ObtenerAplicacion();
        if (app && TabladeOpciones >= 1 && TabladeOpciones <= TAplicacion::MaxOpciones) {
            const auto& lista = app->Opciones[TabladeOpciones];
            for (int k = 1; k <= 24 && k < int(lista.size()); ++k)
                if (!lista[k].isEmpty()) items << lista[k];
        }
    }
    ComboBox->clear();
    ComboBox->addItem(QString());
    ComboBox->addItems(items);
    if (Ve() != 0) ComboBox->setCurrentIndex(Ve() < ComboBox->count() ? Ve() : -1);
}

void TEntrada::ColocarControles() {
    QWidget* editor = tipoEntrada == TeOpciones ? static_cast<QWidget*>(ComboBox)
                      : tipoEntrada == TeCheck  ? static_cast<QWidget*>(checkBox)
                                                : static_cast<QWidget*>(Edicion);
    if (!editor) return;
    const bool conEdicion = tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar;
    const int extra = botonCal ? kAnchoBotonCal : 0;
    if (tituloPos == Izquierda) {
        Etiqueta->move(0, 3);
        editor->move(tituloEsp, 0);
        if (botonCal) botonCal->move(tituloEsp + Edicion->width() + 1, 0);
        static const int altos[] = {21, 29, 19, 13};
        int alto = altos[tamano];
        if (tamano == TaSuperpequeno && !conEdicion) alto = height();
        resize(editor->width() + tituloEsp + extra, alto);
    } else {
        int x = 0;
        if (centrarTitulo && conEdicion) {
            const int texto = QFontMetrics(Etiqueta->font()).horizontalAdvance(Etiqueta->text());
            x = int(std::lround((Edicion->width() - texto) / 2.0));
        }
        Etiqueta->move(x, 0);
        editor->move(0, 14);
        if (botonCal) botonCal->move(Edicion->width() + 1, 14);
        resize(editor->width() + extra, 35);
    }
}

void TEntrada::Pintar() {
    int activo = 12632256, normal = 16777215;
    const TAplicacion* app = ObtenerAplicacion();
    if (app && app->FormatoAntiguo) {
        activo = 16777215;
        normal = app->ColorEntrada;
    } else if (tamano == TaSuperpequeno) {
        normal = 16047304;
        activo = 16777215;
    }
    ColorCampoActivo = activo;
    ColorCampoNormal = normal;
    for (QWidget* w : {static_cast<QWidget*>(tipoEntrada == TeOpciones ? nullptr : Edicion), static_cast<QWidget*>(ComboBox)}) {
        if (!w) continue;
        PonerColores(w, ColorCampoNormal, ColorFontNormal);
        Negrita(w, false);
    }
    if (app && app->DisenoBlanco) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
}

// Editing behaviour: entering, leaving and writing values.
void TEntrada::DoEnter() {}
void TEntrada::DoExit() {}
void TEntrada::SetVe(int Valor) { SetText(Valor == 0 ? QString() : QString::number(Valor)); }
void TEntrada::SetV(double Valor) { fV = Valor; }
void TEntrada::SetVf(int Valor) { fVf = Valor; }
void TEntrada::SetValor(const QVariant& Valor) { SetText(Valor.toString()); }
void TEntrada::Foco() {}

}  // namespace vkt
