#include "shell/VentanasEntrada.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Usuarios.h"
#include "data/Consultas.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {

QDialogButtonBox* Botones(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

}  // namespace

TFormularioUsuario::TFormularioUsuario(const EntradaFormularioUsuario& Entrada, QWidget* parent)
    : QDialog(parent), aplicacion_(Entrada.Aplicacion) {
    setObjectName(QStringLiteral("FormularioUsuario"));
    setWindowTitle(QStringLiteral("Identificación de entrada en el sistema"));
    auto* capa = new QFormLayout(this);
    Usuarios = new QComboBox(this);
    if (Entrada.HayAdministrador) Usuarios->addItem(QStringLiteral("Administrador"), 0);
    if (Entrada.HayUsuarios && aplicacion_) {
        auto consulta = AbrirConsultaFichero(FicheroUsuarios, QStringLiteral("COD"), QStringLiteral("COD,NOM"), QString());
        for (; consulta && !consulta->Eof(); consulta->Next()) {
            const int cod = consulta->Valor(QStringLiteral("COD")).toInt();
            Usuarios->addItem(QString::number(cod) + QStringLiteral(". ") + consulta->Valor(QStringLiteral("NOM")).toString(),
                              cod);
        }
        CerrarConsulta(consulta);
    }
    if (Entrada.UsuarioEntrada > 0) {
        const int i = Usuarios->findData(Entrada.UsuarioEntrada);
        if (i >= 0) Usuarios->setCurrentIndex(i);
    }
    Clave = new QLineEdit(this);
    Clave->setEchoMode(QLineEdit::Password);
    aviso_ = new QLabel(this);
    capa->addRow(QStringLiteral("Usuario"), Usuarios);
    capa->addRow(QStringLiteral("Contraseña"), Clave);
    capa->addRow(aviso_);
    auto* b = Botones(this);
    connect(b, &QDialogButtonBox::accepted, this, &TFormularioUsuario::Aceptar);
    capa->addRow(b);
}

void TFormularioUsuario::Aceptar() {
    const int usuario = Usuarios->currentData().isValid() ? Usuarios->currentData().toInt() : -1;
    if (usuario >= 0 && aplicacion_ && aplicacion_->ComprobarClaveEntrada(usuario, Clave->text())) {
        usuario_ = usuario;
        accept();
        return;
    }
    aviso_->setText(QStringLiteral("Contraseña incorrecta"));
    Clave->clear();
}

int TFormularioUsuario::Execute() {
    usuario_ = -1;
    return exec() == QDialog::Accepted ? usuario_ : -1;
}

TFormularioBD::TFormularioBD(TAplicacion& Aplicacion, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormularioBD"));
    setWindowTitle(QStringLiteral("Selección de Empresa"));
    auto* capa = new QVBoxLayout(this);
    Lista = new QListWidget(this);
    auto consulta = AbrirConsultaFichero(921, QStringLiteral("DAT"), QStringLiteral("DAT,EMP"),
                                         QStringLiteral("PRG=") + QString::number(Aplicacion.NumeroAplicacion921));
    for (; consulta && !consulta->Eof(); consulta->Next()) {
        const QString dat = consulta->Valor(QStringLiteral("DAT")).toString();
        auto* item = new QListWidgetItem(dat + QStringLiteral("  ") + consulta->Valor(QStringLiteral("EMP")).toString(), Lista);
        item->setData(Qt::UserRole, dat);
    }
    CerrarConsulta(consulta);
    if (Lista->count() > 0) Lista->setCurrentRow(0);
    capa->addWidget(Lista);
    auto* b = Botones(this);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Lista, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    capa->addWidget(b);
}

QString TFormularioBD::Execute() {
    if (exec() != QDialog::Accepted || !Lista->currentItem()) return {};
    return Lista->currentItem()->data(Qt::UserRole).toString();
}

TFormularioContrasena::TFormularioContrasena(int Tipo, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormularioContrasena"));
    setWindowTitle(QStringLiteral("Contraseña"));
    auto* capa = new QVBoxLayout(this);
    if (Tipo == 0) capa->addWidget(new QLabel(QStringLiteral("La Base de Datos está protegida con contraseña"), this));
    Clave = new QLineEdit(this);
    Clave->setEchoMode(QLineEdit::Password);
    capa->addWidget(Clave);
    auto* b = Botones(this);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    capa->addWidget(b);
}

std::optional<QString> TFormularioContrasena::Execute() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Clave->text();
}

void InstalarVentanasEntrada(TAplicacion& Aplicacion) {
    auto principal = [&Aplicacion] { return qobject_cast<QWidget*>(Aplicacion.parent()); };
    if (!Aplicacion.Servicios.FormularioUsuario)
        Aplicacion.Servicios.FormularioUsuario = [principal](const EntradaFormularioUsuario& e) {
            TFormularioUsuario f(e, principal());
            return f.Execute();
        };
    if (!Aplicacion.Servicios.FormularioBD)
        Aplicacion.Servicios.FormularioBD = [&Aplicacion, principal] {
            TFormularioBD f(Aplicacion, principal());
            return f.Execute();
        };
    if (!Aplicacion.Servicios.FormularioContrasena)
        Aplicacion.Servicios.FormularioContrasena = [principal](int tipo) {
            TFormularioContrasena f(tipo, principal());
            return f.Execute();
        };
}

}  // namespace vkt
