/*
 * Turns menu items into actions. ConectarComandos ties the menu's actions to EjecutarComando,
 * which checks the access level first and then looks for the item in the table of windows, in the
 * catalogue of fixed reports and among a few direct commands. Windows from the table and the
 * catalogue both go through Abrir, which checks the guard, creates the window by name, sets its
 * properties and only then shows it. The access levels are worked out from the menu tree, not kept
 * in the table.
 */
#include "shell/Comandos.h"
#include "gui/modAyuda.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "company/modEmpresas.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "platform/system/Sistema.h"
#include "reports/modInformesFijos.h"
#include "platform/ui/Interfaz.h"
#include "shell/frmBrevantilo.h"
#include "gui/modAccesos.h"
#include "shell/MenuPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUrl>

namespace {

// Both guards ask for the same thing, that no other window is open. They differ only in the
// message and its title.
enum class Guardia { Ninguna, SinVentanas, SoloPrincipal };
// Hija goes into the main window's area, Modal runs until it is closed, and Separada is a
// top-level window of its own that does not block the others.
enum class Forma { Hija, Modal, Separada };

// One menu item and the window it opens. The table fills it by position, so a new member belongs
// at the end with a default; anywhere else it would shift the values of the existing rows.
struct Comando {
    const char* item;
    // The name the window is registered under. It can carry a suffix, as in
    // frmSeleccionEmpresa.Eliminar, which is registered and created as a name of its own.
    const char* ventana;
    QString nombreDocumento;      // empty: not set
    int ayuda;                    // 0: the window's own topic
    Forma forma;
    // Whether the wait pointer is set before the window is created.
    bool reloj;
    Guardia guardia;
    // Members the window reads while it loads, set before it is shown.
    QString tabla = {};
    // For document listings tabla is the header table and this is the document's name.
    QString tabla2 = {};
    int modelo = 0;
    // The sales and purchases selections' members.
    QString tipo = {};
    // Shares the property with modelo above, so a row should fill one of the two.
    QString modeloTexto = {};  // "Modelo" as a text
    QString clase = {};
};

using Doc = tipos::Documento;
using Mov = tipos::Movimientos;

constexpr Forma H = Forma::Hija;
constexpr Forma M = Forma::Modal;
constexpr Guardia N = Guardia::Ninguna;

// Searched from the top, and the first row with the item wins, so an item should appear once.
// Several items may open the same window and differ only in the values set on it.
const Comando kComandos[] = {
    {"mnuEmpSeleccion", "frmSeleccionEmpresa", {}, 0, M, true, Guardia::SinVentanas},
    {"mnuFicEmpresas", "frmEmpresas", {}, 0, H, true, N},
    {"mnuEmpCrearNueva", "frmEmpresas", {}, 0, H, true, N},
    {"mnuEmpEliminar", "frmSeleccionEmpresa.Eliminar", {}, 0, M, true, Guardia::SinVentanas},
    {"mnuFicCopiasSeguridad", "frmCopiaSeguridad", {}, 0, M, true, Guardia::SoloPrincipal},
    {"mnuFicArticulos", "frmArticulos", {}, 0, H, true, N},
    {"mnuFicClientes", "frmClientes", {}, 0, H, true, N},
    {"mnuFicProveedores", "frmProveedores", {}, 0, H, true, N},
    {"mnuFicRepresentantes", "frmRepresentantes", {}, 0, H, true, N},
    {"mnuFicFamilias", "frmFamilias", {}, 0, H, true, N},
    {"mnuFicOfertas", "frmOfertas", {}, 0, H, true, N},
    {"mnuFicFormasPago", "frmFormasPago", {}, 0, H, true, N},
    {"mnuFicTiposImpuestos", "frmTiposImpuestos", {}, 0, H, true, N},
    {"mnuFicZonas", "frmZonas", {}, 0, H, true, N},
    {"mnuFicTablaDescuentos", "frmTablaDescuentos", {}, 0, H, true, N},
    {"mnuBic", "frmBic", {}, 0, H, true, N},
    {"mnuFicObras", "frmObras", {}, 0, H, true, N},
    {"mnuFicEmpleados", "frmEmpleados", {}, 0, H, true, N},
    {"mnuFicPartesTrabajo", "frmPartesTrabajo", {}, 0, H, true, N},
    {"mnuFicTiposTrabajos", "frmTiposTrabajos", {}, 0, H, true, N},
    {"mnuComPedidos", "frmDocCompras", tipos::Nombre(Doc::PedidosProveedores), 5001, H, true, N},
    {"mnuComAlbaranes", "frmDocCompras", tipos::Nombre(Doc::AlbaranesCompra), 5002, H, true, N},
    {"mnuComFacturas", "frmFacCompras", tipos::Nombre(Doc::FacturasCompra), 5003, H, true, N},
    {"mnuComRegistrar", "frmFacturarProveedor", tipos::Nombre(Doc::FacturasCompra), 5004, H, true, N},
    {"mnuComNotas", "frmFacCompras", tipos::Nombre(Doc::NotasCompra), 5003, H, true, N},
    {"mnuFicCajas", "frmCajas", {}, 0, H, true, N},
    {"mnuFicRecibos", "frmRecibosPagos", tipos::Nombre(Mov::RecibosClientes), 6002, H, true, N},
    {"mnuFicIngresos", "frmIngresosGastos", QStringLiteral("Ingresos"), 6003, H, true, N},
    {"mnuFicCobrosNotas", "frmRecibosPagos", tipos::Nombre(Mov::CobrosNotasVenta), 0, H, true, N},
    {"mnuFicPagosProveedores", "frmRecibosPagos", tipos::Nombre(Mov::PagosProveedores), 6005, H, true, N},
    {"mnuFicPagosRepresentantes", "frmRecibosPagos", tipos::Nombre(Mov::PagosRepresentantes), 6006, H, true, N},
    {"mnuFicPagosEmpleados", "frmRecibosPagos", tipos::Nombre(Mov::PagosEmpleados), 6007, H, true, N},
    {"mnuFicGastos", "frmIngresosGastos", QStringLiteral("Gastos"), 6008, H, true, N},
    {"mnuFicPagosNotas", "frmRecibosPagos", tipos::Nombre(Mov::PagosNotasCompra), 0, H, true, N},
    {"mnuVenPresupuestos", "frmDocVentas", tipos::Nombre(Doc::PresupuestosVenta), 4001, H, true, N},
    {"mnuVenProForma", "frmDocVentas", tipos::Nombre(Doc::FacturasProForma), 4002, H, true, N},
    {"mnuVenPedidos", "frmDocVentas", tipos::Nombre(Doc::PedidosClientes), 4003, H, true, N},
    {"mnuVenAlbaranes", "frmDocVentas", tipos::Nombre(Doc::AlbaranesVenta), 4004, H, true, N},
    {"mnuVenFacturas", "frmFacVentas", tipos::Nombre(Doc::FacturasVenta), 0, H, true, N},
    {"mnuVenFacCliente", "frmFacturarCliente", tipos::Nombre(Doc::FacturasVenta), 0, H, true, N},
    {"mnuVenFacGeneral", "frmFacturarTodo", tipos::Nombre(Doc::FacturasVenta), 0, H, true, N},
    {"mnuVenNotas", "frmFacVentas", tipos::Nombre(Doc::NotasVenta), 0, H, true, N},
    {"mnuUtiFormatosImpresion", "frmFormatosImpresion", {}, 0, H, true, N},
    {"mnuUtiMensajesSMS_13", "frmUtiSMS", {}, 0, Forma::Separada, true, N},
    {"mnuUtiTelefonos", "frmTelefonos", {}, 0, H, true, N},
    {"mnuUtiAgenda", "frmUtiAgenda", {}, 0, H, true, N},
    {"mnuUtiCalculadora", "frmUtiCalculadora", {}, 0, H, false, N},
    {"mnuUtiImportacionDatos", "frmImportacionDatos", {}, 0, H, true, N},
    {"mnuUtiEmisionRecibos", "frmEmisionRecibos", {}, 0, H, false, N},
    {"mnuUtiEnlaceContaplus", "frmEnlaceContaplus", {}, 0, H, true, N},
    {"mnuUtiOpcionesGenerales", "frmOpcionesGenerales", {}, 0, H, false, N},
    // The listings: a new window on the table each time; the treasury ones behind their level.
    {"mnuLisArticulos", "frmListados", {}, 0, H, true, N, QStringLiteral("Articulos")},
    {"mnuLisClientes", "frmListados", {}, 0, H, true, N, QStringLiteral("Clientes")},
    {"mnuLisProveedores", "frmListados", {}, 0, H, true, N, QStringLiteral("Proveedores")},
    {"mnuLisRepresentantes", "frmListados", {}, 0, H, true, N, QStringLiteral("Representantes")},
    {"mnuLisFamilias", "frmListados", {}, 0, H, true, N, QStringLiteral("Familias")},
    {"mnuLisOfertas", "frmListados", {}, 0, H, true, N, QStringLiteral("Ofertas")},
    {"mnuLisFormasPago", "frmListados", {}, 0, H, true, N, QStringLiteral("Formas de Pago")},
    {"mnuLisTiposImpuestos", "frmListados", {}, 0, H, true, N, QStringLiteral("Tipos de Impuestos")},
    {"mnuLisZonas", "frmListados", {}, 0, H, true, N, QStringLiteral("Zonas")},
    {"mnuLisObras", "frmListados", {}, 0, H, true, N, QStringLiteral("Obras")},
    {"mnuLisEmpleados", "frmListados", {}, 0, H, true, N, QStringLiteral("Empleados")},
    {"mnuLisPartesTrabajo", "frmListados", {}, 0, H, true, N, QStringLiteral("Partes de Trabajo")},
    {"mnuLisTiposTrabajos", "frmListados", {}, 0, H, true, N, QStringLiteral("Tipos de Trabajos")},
    {"mnuLisPresupuestos", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::PresupuestosVenta), tipos::Nombre(Doc::PresupuestosVenta)},
    {"mnuLisProForma", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::FacturasProForma), tipos::Nombre(Doc::FacturasProForma)},
    {"mnuLisPedidosClientes", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::PedidosClientes), tipos::Nombre(Doc::PedidosClientes)},
    {"mnuLisAlbaranesVenta", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::AlbaranesVenta), tipos::Nombre(Doc::AlbaranesVenta)},
    {"mnuLisFacturasVenta", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::FacturasVenta), tipos::Nombre(Doc::FacturasVenta)},
    {"mnuLisNotasVenta", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::NotasVenta), tipos::Nombre(Doc::NotasVenta)},
    {"mnuLisPedidosProveedores", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::PedidosProveedores), tipos::Nombre(Doc::PedidosProveedores)},
    {"mnuLisAlbaranesCompra", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::AlbaranesCompra), tipos::Nombre(Doc::AlbaranesCompra)},
    {"mnuLisFacturasCompra", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::FacturasCompra), tipos::Nombre(Doc::FacturasCompra)},
    {"mnuLisNotasCompra", "frmListados", {}, 0, H, true, N, tipos::Cabecera(Doc::NotasCompra), tipos::Nombre(Doc::NotasCompra)},
    {"mnuLisCajaS", "frmListados", {}, 0, H, true, N, QStringLiteral("Cajas")},
    {"mnuLisRecibos", "frmListados", {}, 0, H, true, N, tipos::Nombre(Mov::RecibosClientes)},
    {"mnuLisIngresos", "frmListados", {}, 0, H, true, N, QStringLiteral("Ingresos")},
    {"mnuLisCobrosNotas", "frmListados", {}, 0, H, true, N, tipos::Nombre(Mov::CobrosNotasVenta)},
    {"mnuLisPagosProveedores", "frmListados", {}, 0, H, true, N, tipos::Nombre(Mov::PagosProveedores)},
    {"mnuLisPagosRepresentantes", "frmListados", {}, 0, H, true, N, tipos::Nombre(Mov::PagosRepresentantes)},
    {"mnuLisPagosEmpleados", "frmListados", {}, 0, H, true, N, tipos::Nombre(Mov::PagosEmpleados)},
    {"mnuLisGastos", "frmListados", {}, 0, H, true, N, QStringLiteral("Gastos")},
    {"mnuLisPagosNotas", "frmListados", {}, 0, H, true, N, tipos::Nombre(Mov::PagosNotasCompra)},
    // The bulk changes: a new window on the table and mode each time, behind the level of the submenu.
    {"mnuUtiModArticulos", "frmModificar", {}, 0, H, true, N, QStringLiteral("Articulos")},
    {"mnuUtiModClientes", "frmModificar", {}, 0, H, true, N, QStringLiteral("Clientes")},
    {"mnuUtiModProveedores", "frmModificar", {}, 0, H, true, N, QStringLiteral("Proveedores")},
    {"mnuUtiModRepresentantes", "frmModificar", {}, 0, H, true, N, QStringLiteral("Representantes")},
    // A bulk change of its own kind has the help page of that kind, numbered as its kind.
    {"mnuUtiModTarifas", "frmModificar", {}, 9001, H, true, N, QStringLiteral("Articulos"), {}, 9001},
    {"mnuUtiModCompuestos", "frmModificar", {}, 9002, H, true, N, QStringLiteral("Articulos"), {}, 9002},
    {"mnuUtiModBeneficios", "frmModificar", {}, 9005, H, true, N, QStringLiteral("Articulos"), {}, 9005},
    {"mnuUtiModRecibos", "frmModificar", {}, 9006, H, true, N, tipos::Nombre(Mov::RecibosClientes), {}, 9006},
    {"mnuUtiModPagos", "frmModificar", {}, 9007, H, true, N, tipos::Nombre(Mov::PagosProveedores), {}, 9007},
    {"mnuUtiModMantenimiento", "frmArticulosMantenimiento", {}, 0, M, false, N},
    // The labels: no hourglass.
    {"mnuLisEtiArticulos", "frmEtiquetasArticulos", {}, 0, H, false, N, QStringLiteral("Articulos")},
    {"mnuLisEtiClientes", "frmEtiquetas", {}, 0, H, false, N, QStringLiteral("Clientes")},
    {"mnuLisEtiProveedores", "frmEtiquetas", {}, 0, H, false, N, QStringLiteral("Proveedores")},
    {"mnuLisEtiRepresentantes", "frmEtiquetas", {}, 0, H, false, N, QStringLiteral("Representantes")},
    {"mnuLisEtiEmpleados", "frmEtiquetas", {}, 0, H, false, N, QStringLiteral("Empleados")},
    {"mnuLisEtiSolo", "frmEtiquetas", {}, 0, H, false, N, QStringLiteral("Solo")},
    // The document lines by article, family or work; the fixed reports on
    // frmListados come from their catalogue (AperturasInformes).
    {"mnuInfVentasSeleccion", "frmSeleccionVentas", {}, 0, H, true, N, {}, {}, 0, QStringLiteral("Ventas")},
    {"mnuInfVenSelFamilia", "frmSeleccionVentas", {}, 0, H, true, N, {}, {}, 0, QStringLiteral("Ventas"), QStringLiteral("Familia")},
    {"mnuInfVenSelObra", "frmSeleccionVentas", {}, 0, H, true, N, {}, {}, 0, QStringLiteral("Ventas"), {}, QStringLiteral("Obra")},
    {"mnuInfComprasSeleccion", "frmSeleccionVentas", {}, 0, H, true, N, {}, {}, 0, QStringLiteral("Compras")},
    {"mnuInfComSelFamilia", "frmSeleccionVentas", {}, 0, H, true, N, {}, {}, 0, QStringLiteral("Compras"), QStringLiteral("Familia")},
    {"mnuInfComSelObra", "frmSeleccionObras", {}, 0, H, true, N, {}, {}, 0, QStringLiteral("Compras")},
};

// Removes the accelerator mark so that a menu text can stand in a message: "&Clientes" becomes
// "Clientes".
QString SinAcceso(const QString& titulo) {
    QString t = titulo;
    t.remove(QLatin1Char('&'));
    return t;
}

// Tells whether the command may go on. When it may not, the user has already been told why, so the
// caller just stops.
bool Guardar(frmBrevantilo* principal, Guardia g) {
    // The windows are counted only for a guarded command, as the first test settles the others.
    if (g == Guardia::Ninguna || VentanasAbiertas(principal) == 0) return true;
    if (g == Guardia::SinVentanas)
        Mensaje(QStringLiteral("Debe salir primero de todas las ventanas abiertas."), ui::Botones::Aceptar, ui::Icono::Informacion,
                kTituloAplicacion);
    else
        Mensaje(QStringLiteral("Debe cerrar primero todas las ventanas para hacer copias de seguridad."), ui::Botones::Aceptar,
                ui::Icono::Informacion, principal->windowTitle());
    return false;
}

// The order matters: guard and registration are checked before the pointer changes, and the
// properties are set before the window is shown, because it reads them while it loads.
void Abrir(frmBrevantilo* principal, const Comando& c) {
    if (!Guardar(principal, c.guardia)) return;
    const QString nombre = QString::fromLatin1(c.ventana);
    // Can be null when the menu has no such item. It is needed only for the message, which then
    // uses the window's name.
    QAction* item = principal->Item(QString::fromLatin1(c.item));
    if (!VentanaRegistrada(nombre)) {
        AvisoNoDisponible(SinAcceso(item ? item->text() : nombre));
        return;
    }
    if (c.reloj) ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
    // A child window is created without a parent, as MostrarVentanaHija receives the main window
    // later. The other forms start with the main window as parent.
    QWidget* w = CrearVentana(nombre, c.forma == Forma::Hija ? nullptr : principal);
    if (!w) {
        // Nothing will be shown, so the wait pointer must not stay behind.
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        return;
    }
    if (!c.nombreDocumento.isEmpty()) w->setProperty("NombreDocumento", c.nombreDocumento);
    // The same window as mnuFicEmpresas. Only this property, with the next company number, makes
    // it start on a new company.
    if (QLatin1String(c.item) == QLatin1String("mnuEmpCrearNueva")) w->setProperty("AltaRapida", SiguienteNumeroEmpresa());
    // Zero sets nothing, which leaves the window its own topic.
    if (c.ayuda) w->setProperty("HelpContextID", c.ayuda);
    if (!c.tabla.isEmpty()) w->setProperty("tabla", c.tabla);
    if (!c.tabla2.isEmpty()) w->setProperty("tabla2", c.tabla2);
    if (!c.tipo.isEmpty()) w->setProperty("tipo", c.tipo);
    if (c.modelo) w->setProperty("Modelo", c.modelo);
    // Written after the numeric value, so the text would win if a command carried both.
    if (!c.modeloTexto.isEmpty()) w->setProperty("Modelo", c.modeloTexto);
    if (!c.clase.isEmpty()) w->setProperty("Clase", c.clase);
    switch (c.forma) {
    case Forma::Hija:
        MostrarVentanaHija(w, principal);
        break;
    case Forma::Separada:
        // Cuts the tie to the main window given at creation, which makes it an independent
        // top-level window. This also hides it, so show() has to come afterwards.
        w->setParent(nullptr);
        // With no parent left to delete it, the window must delete itself when closed.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        break;
    case Forma::Modal:
        // Returns only when the dialog has ended, unlike the other two forms, which return as soon
        // as the window is shown.
        AperturaModal(w).Ejecutar();
        break;
    }
}


// The maker's support page, from the installation's settings; no program of
// the working folder is ever started.
void SoporteRemoto() {
    // Trimmed, so a setting made only of blanks counts as not configured and gets the first
    // message instead of the one about the scheme.
    const QString direccion = LeerOpcion(QStringLiteral("DireccionSoporteRemoto")).trimmed();
    const QUrl url(direccion);
    if (direccion.isEmpty()) {
        Mensaje(QStringLiteral("No hay configurada ninguna dirección de soporte remoto."), ui::Botones::Aceptar, ui::Icono::Informacion,
                kTituloAplicacion);
        return;
    }
    // The scheme must be https and a host must be present, so a local path or a bare "https:"
    // stops here with a message. QUrl gives the scheme in lower case, so capitals in the setting
    // do no harm.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        Mensaje(QStringLiteral("La dirección de soporte remoto debe empezar por https://."), ui::Botones::Aceptar, ui::Icono::Informacion,
                kTituloAplicacion);
        return;
    }
    sistema::Actual().Abrir(url.toString());
}

}  // namespace

// Returns true when no visible child window refused to close. With A, B and C opened in that order
// and B refusing, C closes first and B stays. With pararSiQueda A is not even asked; without it A
// is closed too. Both cases return false.
bool CerrarVentanasHijas(frmBrevantilo* principal, bool pararSiQueda) {
    const auto ventanas = principal->Area()->subWindowList(QMdiArea::CreationOrder);
    bool todas = true;
    // From the last opened to the first, each through its own closing checks.
    for (auto it = ventanas.rbegin(); it != ventanas.rend(); ++it) {
        QPointer<QMdiSubWindow> sub = *it;
        // Hidden ones are the closed company's, going unasked.
        if (!sub || sub->isHidden() || sub->close()) continue;
        todas = false;
        // Stops at the first refusal, which leaves the windows opened earlier as they are.
        if (pararSiQueda) return false;
    }
    return todas;
}

// Returns the access level an item needs, or -1 when it needs none. Callers test for zero or more,
// so a level must never be negative. The map is built on the first call and kept, so later changes
// to the menu tree would not be seen.
int NivelComando(const QString& item) {
    // Derived from the menu tree: every report, every bulk change and every
    // treasury listing, whatever items those submenus hold.
    static const QHash<QString, int> niveles = [] {
        QHash<QString, int> r;
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        // The latest container seen at each depth, indexed by nivel. Containers may therefore go
        // no deeper than 3.
        QString padre[4];
        for (int i = 0; i < cuantos; ++i) {
            const menu::Item& it = items[i];
            const QString nombre = QString::fromUtf8(it.nombre);
            const bool contenedor = it.nivel == 1 || (it.marcas & menu::Submenu);
            // Works because the items come in tree order, each container before its contents. An
            // item listed ahead of its submenu would be judged by the previous one.
            if (contenedor) padre[it.nivel] = nombre;
            // Containers and separators run nothing, and an item above the third level gets no
            // access level even under one of the menus named below.
            if (contenedor || (it.marcas & menu::Separador) || it.nivel < 3) continue;
            // Tested from the broad case to the narrow one: everything under mnuInformes takes the
            // reports level, whatever its submenu is called.
            if (padre[1] == QLatin1String("mnuInformes") || padre[2] == QLatin1String("mnuUtiModificaciones"))
                r.insert(nombre, AccesoInformes);
            else if (padre[2] == QLatin1String("mnuLisTesoreria"))
                r.insert(nombre, AccesoTesoreria);
        }
        return r;
    }();
    // An unknown name and an item without a level both give -1.
    return niveles.value(item, -1);
}


// Counts the child windows and the visible top-level windows, such as dialogs and separate
// windows, but not the main window. Zero is what a guarded command waits for.
int VentanasAbiertas(frmBrevantilo* ventana) {
    int n = ventana->Area()->subWindowList().size();
    // Tool windows, splash screens, tooltips and popups are left out, since none of them is a
    // window the user has to close. An open menu is a popup and would otherwise block the very
    // command chosen from it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != ventana && w->isVisible() && !w->isHidden() && (w->isWindow()) &&
            w->windowType() != Qt::Tool && w->windowType() != Qt::SplashScreen && w->windowType() != Qt::ToolTip &&
            w->windowType() != Qt::Popup)
            ++n;
    return n;
}

// Returns true when the item was dealt with, even if access was refused, a guard stopped it or the
// user was told it is not available. False means that nothing here knows the item.
bool EjecutarComando(frmBrevantilo* ventana, const QString& item) {
    // A guarded command asks first, before the pointer changes or anything opens.
    const int nivel = NivelComando(item);
    // A refusal counts as handled, so the caller does not go on looking for another way to run the
    // item.
    if (nivel >= 0 && !ComprobarAcceso(nivel, ventana)) return true;
    for (const Comando& c : kComandos) {
        if (item == QLatin1String(c.item)) {
            Abrir(ventana, c);
            return true;
        }
    }
    // Fixed reports are not in the table. Their catalogue entry is turned into a temporary command
    // for frmListados, so they pass through the same steps in Abrir as any other window.
    if (const listado::AperturaInforme* a = listado::AperturaDeItem(item)) {
        Abrir(ventana, {a->item, "frmListados", {}, 0, Forma::Hija, true, N, a->tabla, a->tabla2, a->modelo});
        return true;
    }
    if (item == QLatin1String("mnuAyuContenido")) { Ayuda(false); return true; }
    if (item == QLatin1String("mnuAyuBuscar")) { Ayuda(true); return true; }
    if (item == QLatin1String("mnuAyuConexion")) { SoporteRemoto(); return true; }
    // Passes false, so one window that refuses to close does not keep the others open.
    if (item == QLatin1String("mnuVenOrganizar")) { CerrarVentanasHijas(ventana, false); return true; }
    if (item == QLatin1String("mnuHerReparar")) {
        // The database is repaired only with no other window open. If one is, the guard's message
        // is the whole effect.
        if (Guardar(ventana, Guardia::SinVentanas)) ventana->repararBD();
        return true;
    }
    // Reached by an item that has an access level but nothing to open. It is announced by its menu
    // text, or by its own name if the menu lacks it, so the click does not pass in silence.
    if (nivel >= 0) {
        QAction* a = ventana->Item(item);
        AvisoNoDisponible(SinAcceso(a ? a->text() : item));
        return true;
    }
    return false;
}

// To be called once for each main window: a second call would connect every action again, and one
// click would then run its command twice.
void ConectarComandos(frmBrevantilo* ventana) {
    QStringList items;
    for (const Comando& c : kComandos) {
        items << QString::fromLatin1(c.item);
        // The same window opened on this kind from elsewhere takes the same page.
        if (c.ayuda && !c.nombreDocumento.isEmpty()) PonerTemaDeDocumento(QString::fromLatin1(c.ventana), c.nombreDocumento, c.ayuda);
    }
    // The commands that EjecutarComando handles by name, outside the table. A new one has to be
    // added in both places or its menu item does nothing.
    items << QStringLiteral("mnuAyuContenido") << QStringLiteral("mnuAyuBuscar") << QStringLiteral("mnuAyuConexion")
          << QStringLiteral("mnuVenOrganizar") << QStringLiteral("mnuHerReparar");
    int cuantos = 0;
    const menu::Item* todos = menu::Items(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        const QString nombre = QString::fromUtf8(todos[i].nombre);
        // Adds the items known only through the menu tree. A catalogue report gets connected here,
        // so it must lie under a menu that gives it a level. The contains test keeps an item that
        // is also in the table from being connected twice.
        if (NivelComando(nombre) >= 0 && !items.contains(nombre)) items << nombre;
    }
    for (const QString& item : items) {
        // Names without an action in this window are skipped. The lambda keeps its own copy of the
        // name, as the list is gone when the click comes, and the window as context ends the
        // connection when it is destroyed.
        if (QAction* a = ventana->Item(item))
            QObject::connect(a, &QAction::triggered, ventana, [ventana, item] { Proteger([&] { EjecutarComando(ventana, item); }); });
    }
}


// Looks in the same order as EjecutarComando, the table first and then the catalogue, so it names
// the window that command would open. Commands that open none through Abrir, such as
// mnuHerReparar, give an empty text.
QString VentanaDeComando(const QString& item) {
    for (const Comando& c : kComandos)
        if (item == QLatin1String(c.item)) return QString::fromLatin1(c.ventana);
    if (listado::AperturaDeItem(item)) return QStringLiteral("frmListados");
    return QString();
}

// Gives the help topic set in the table, for example 5001 for mnuComPedidos.
int TemaDeComando(const QString& item) {
    for (const Comando& c : kComandos)
        if (item == QLatin1String(c.item)) return c.ayuda;
    // Catalogue reports end here as well, which agrees with the 0 they are opened with. So 0 can
    // mean either a window with its own topic or an unknown item.
    return 0;
}
