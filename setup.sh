#!/usr/bin/env bash
# Set-up of Norvalte Brevantilo on Debian 12.
#   bash setup.sh run    installs what is missing, builds, prepares the working
#                        folder and starts the program there
#   bash setup.sh test   installs what is missing, builds and runs every test
#   . setup.sh           (sourced) only defines colocar_modelos, for the tests

# The model files of the folder 'origen' put in the working folder
# 'carpeta', which other users of an office may write: each is written to a
# new file under a fresh name beside it (whatever stands at that name is
# removed first, never written through) and then takes its name by a rename,
# which replaces a link there itself. MODELO.MDB is always the build's; the
# appointment book is kept once it exists, and a new one takes its name only
# where nothing has it. A name that is a folder, or a link where the book
# would go, is refused and left as it is.
colocar_modelos() {
  local origen="$1" carpeta="$2" temporal destino
  destino="$carpeta/MODELO.MDB"
  temporal="$(mktemp -u "$carpeta/.MODELO.MDB.XXXXXX")" || return 1
  cp --remove-destination -- "$origen/MODELO.MDB" "$temporal" || return 1
  if ! mv -f -T -- "$temporal" "$destino" 2>/dev/null; then
    rm -f -- "$temporal"
    echo "No se ha podido poner el modelo en $destino: no es un fichero normal (quizá una carpeta). Quítelo y vuelva a ejecutar bash setup.sh run." >&2
    return 1
  fi
  destino="$carpeta/AGENDA.MDB"
  [ -f "$destino" ] && return 0
  if [ -e "$destino" ] || [ -L "$destino" ]; then
    echo "$destino no es un fichero normal (es un enlace sin destino u otra cosa): no se ha tocado. Quítelo y vuelva a ejecutar bash setup.sh run." >&2
    return 1
  fi
  temporal="$(mktemp -u "$carpeta/.AGENDA.MDB.XXXXXX")" || return 1
  cp --remove-destination -- "$origen/AGENDA.MDB" "$temporal" || return 1
  # A second name refuses one that appeared meanwhile, a link included.
  if ! ln -- "$temporal" "$destino" 2>/dev/null; then
    rm -f -- "$temporal"
    echo "Otro programa ha puesto $destino mientras tanto: no se ha tocado." >&2
    return 1
  fi
  rm -f -- "$temporal"
}
if [ "${BASH_SOURCE[0]}" != "$0" ]; then
  return 0
fi

set -euo pipefail
cd "$(dirname "$0")"
raiz="$(pwd)"

modo="${1:-}"
case "$modo" in
  run|test) ;;
  *) echo "uso: bash setup.sh run | test" >&2; exit 2 ;;
esac

paquetes=(
  build-essential cmake ninja-build ccache pkg-config
  lld                 # the linker: the layers and test programs link in seconds
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev
  libsqlite3-dev qtkeychain-qt6-dev fonts-dejavu-core
  fonts-liberation2   # Liberation Sans, Serif and Mono: the print formats' Arial, Times New Roman and Courier New, at their widths
  arj xdg-utils xvfb xauth locales
  adwaita-icon-theme  # toolbar pictures where the desktop's own icon theme has none
  poppler-utils       # pdfinfo, pdftotext and pdffonts: the tests read the printed PDF files back
  libxml2-utils       # xmllint: the tests check every HTML page they write
  python3-dbfread     # an independent reader of the dBASE files the accounting link writes
  qt6-translations-l10n  # qtbase_es.qm: Qt's own dialogs and buttons in Spanish
  qt6-tools-dev libqt6help6 qt6-documentation-tools  # Qt Help and qhelpgenerator: the help file and its window
  bindfs              # a FUSE file system the tests kill under the company's folder, as a share that goes away
  libbenchmark-dev    # Google Benchmark: the benches of bench/, which CI builds (.ci/run)
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ "${#faltan[@]}" -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi

# The tests run under the users' locale and compare numbers under English and
# Spanish; locale -a spells "es_ES.UTF-8" as "es_ES.utf8".
regionales=(es_ES.UTF-8 en_US.UTF-8)
generados="$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-')"
por_generar=()
for r in "${regionales[@]}"; do
  grep -qx "$(echo "$r" | tr 'A-Z' 'a-z' | tr -d '-')" <<<"$generados" || por_generar+=("$r")
done
if [ "${#por_generar[@]}" -gt 0 ]; then
  echo "Generando: ${por_generar[*]}"
  for r in "${por_generar[@]}"; do
    if grep -q "^# *$r UTF-8" /etc/locale.gen; then
      "${sudo_cmd[@]}" sed -i "s/^# *$r UTF-8/$r UTF-8/" /etc/locale.gen
    elif ! grep -q "^$r UTF-8" /etc/locale.gen; then
      echo "$r UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen > /dev/null
    fi
  done
  "${sudo_cmd[@]}" locale-gen
fi

# The benches stay out of this build (CI turns them on after the tests).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVANTILO_BENCH=OFF > /dev/null
cmake --build build

if [ "$modo" = test ]; then
  exec ctest --test-dir build --output-on-failure -j "$(nproc)"
fi

# The working folder lives outside the source tree; the model files come from
# the catalogue, the appointment book is kept once it exists.
# A bare container or chroot may start without HOME: the account's own then.
casa="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
carpeta="${BREVANTILO_CARPETA:-$casa/Brevantilo}"
mkdir -p "$carpeta"
colocar_modelos build/modelo "$carpeta"

# The program in the desktop's applications menu of the user who ran this,
# started in the working folder; nothing else of the desktop is touched.
aplicaciones="${XDG_DATA_HOME:-$casa/.local/share}/applications"
mkdir -p "$aplicaciones"
entrada="$aplicaciones/norvalte-brevantilo.desktop"
cat > "$entrada.tmp" <<EOF
[Desktop Entry]
Type=Application
Version=1.0
Name=Norvalte Brevantilo
GenericName=Gestión de carpintería
Comment=Ficheros, ventas, compras, recibos y tesorería del taller
Exec="$raiz/build/src/brevantilo"
Path=$carpeta
Icon=$raiz/src/gui/iconos/brevantilo.png
Terminal=false
Categories=Office;Finance;
EOF
mv -f "$entrada.tmp" "$entrada"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla gráfica (DISPLAY vacío): arranque el programa con «xvfb-run -a bash setup.sh run»."
  exit 1
fi
cd "$carpeta"
exec "$raiz/build/src/brevantilo"
