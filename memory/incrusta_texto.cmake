# Convierte el texto de una imagen en una fuente de C++ que lo lleva en trozos de 32 bytes.
# Uso: cmake -DENTRADA=texto -DSALIDA=fuente.cpp -DFUNCION=TextoCartucho [-DMAXIMO=bytes] -P este
# Falla con un mensaje claro si el texto no está en el formato de las imágenes.
cmake_minimum_required(VERSION 3.25)

file(READ "${ENTRADA}" texto)
string(LENGTH "${texto}" largo)

# Sólo pares de cifras hexadecimales mayúsculas, cada uno seguido de un blanco.
string(REGEX REPLACE "[0-9A-F][0-9A-F] " "" sobra "${texto}")
if(NOT sobra STREQUAL "")
  message(FATAL_ERROR
    "${ENTRADA} no es un texto de imagen: cada byte va en dos cifras hexadecimales mayúsculas "
    "seguidas de un blanco, sin saltos de línea ni nada más.")
endif()
math(EXPR bytes "${largo} / 3")
if(DEFINED MAXIMO AND bytes GREATER MAXIMO)
  message(FATAL_ERROR "${ENTRADA} tiene ${bytes} bytes; la imagen admite como mucho ${MAXIMO}.")
endif()

string(REPEAT "[0-9A-F][0-9A-F] " 32 linea)
string(REGEX REPLACE "(${linea})" "\\1\",\n    \"" trozos "${texto}")

file(WRITE "${SALIDA}.nuevo"
  "// Generado al compilar desde ${ENTRADA}: no se edita a mano.\n"
  "#include \"memory/textos_imagen.h\"\n\n"
  "namespace velmora {\n\n"
  "namespace {\n"
  "constexpr std::string_view trozos[] = {\n"
  "    \"${trozos}\",\n"
  "};\n"
  "}  // namespace\n\n"
  "std::span<const std::string_view> ${FUNCION}() { return trozos; }\n\n"
  "}  // namespace velmora\n")
file(COPY_FILE "${SALIDA}.nuevo" "${SALIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SALIDA}.nuevo")
