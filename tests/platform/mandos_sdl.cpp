// Los mandos de SDL con el joystick virtual de SDL: conectar y desconectar en cualquier
// momento, la cruceta, la palanca con su zona muerta y los botones de la cara.
#include "platform/sdl/mandos_sdl.h"

#include "platform/sdl/plataforma_sdl.h"

#include <gtest/gtest.h>

#include "io/teclado.h"
#include "io/teclas_virtuales.h"

namespace velmora::plataforma {
namespace {

class ConMandosVirtuales : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  // Un mando virtual con los botones y ejes en el orden de la API (así lo entiende SDL).
  static int Conecta() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  // Deja correr los sucesos pendientes, como la plataforma en cada cuadro.
  void Atiende() {
    SDL_GameControllerUpdate();
    SDL_Event suceso;
    while (SDL_PollEvent(&suceso)) mandos.AtiendeSuceso(suceso);
  }
  Teclado Leido() {
    Atiende();
    Teclado t;
    mandos.Lee(t);
    return t;
  }
  static SDL_Joystick* Virtual(int indice) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(indice));
  }

  MandosSDL mandos;
};

std::vector<uint8_t> Pulsadas(const Teclado& t) {
  std::vector<uint8_t> teclas;
  for (int i = 0; i < 256; ++i) {
    if (t.pulsada[i]) teclas.push_back(static_cast<uint8_t>(i));
  }
  return teclas;
}

TEST_F(ConMandosVirtuales, CrucetaPalancaYBotonesDanLasTeclasDelMando) {
  const int indice = Conecta();
  ASSERT_GE(indice, 0) << SDL_GetError();
  EXPECT_TRUE(Pulsadas(Leido()).empty());
  ASSERT_EQ(mandos.Conectados(), 1u);
  SDL_Joystick* j = Virtual(indice);
  ASSERT_NE(j, nullptr);

  struct Caso {
    SDL_GameControllerButton boton;  // SDL_CONTROLLER_BUTTON_INVALID: ninguno
    SDL_GameControllerAxis eje;      // SDL_CONTROLLER_AXIS_INVALID: ninguno
    int16_t valor;
    std::vector<uint8_t> teclas;
  };
  const auto nada = SDL_CONTROLLER_BUTTON_INVALID;
  const auto quieto = SDL_CONTROLLER_AXIS_INVALID;
  const Caso casos[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, quieto, 0, {VK_GAMEPAD_DPAD_UP}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, quieto, 0, {VK_GAMEPAD_DPAD_DOWN}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, quieto, 0, {VK_GAMEPAD_DPAD_LEFT}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, quieto, 0, {VK_GAMEPAD_DPAD_RIGHT}},
      {SDL_CONTROLLER_BUTTON_A, quieto, 0, {VK_GAMEPAD_A}},
      {SDL_CONTROLLER_BUTTON_B, quieto, 0, {VK_GAMEPAD_B}},
      {SDL_CONTROLLER_BUTTON_X, quieto, 0, {VK_GAMEPAD_X}},
      {SDL_CONTROLLER_BUTTON_Y, quieto, 0, {VK_GAMEPAD_Y}},
      {SDL_CONTROLLER_BUTTON_START, quieto, 0, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, quieto, 0, {}},
      // La palanca izquierda, sólo pasada la zona muerta; la derecha no cuenta.
      {nada, SDL_CONTROLLER_AXIS_LEFTX, kZonaMuerta + 1, {VK_GAMEPAD_DPAD_RIGHT}},
      {nada, SDL_CONTROLLER_AXIS_LEFTX, kZonaMuerta, {}},
      {nada, SDL_CONTROLLER_AXIS_LEFTX, -32768, {VK_GAMEPAD_DPAD_LEFT}},
      {nada, SDL_CONTROLLER_AXIS_LEFTX, -kZonaMuerta, {}},
      {nada, SDL_CONTROLLER_AXIS_LEFTY, 32767, {VK_GAMEPAD_DPAD_DOWN}},
      {nada, SDL_CONTROLLER_AXIS_LEFTY, -kZonaMuerta - 1, {VK_GAMEPAD_DPAD_UP}},
      {nada, SDL_CONTROLLER_AXIS_LEFTY, 3000, {}},
      {nada, SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}},
      {nada, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {}},
  };
  for (const Caso& c : casos) {
    if (c.boton != nada) SDL_JoystickSetVirtualButton(j, c.boton, 1);
    if (c.eje != quieto) SDL_JoystickSetVirtualAxis(j, c.eje, c.valor);
    EXPECT_EQ(Pulsadas(Leido()), c.teclas) << int{c.boton} << " " << int{c.eje} << " " << c.valor;
    if (c.boton != nada) SDL_JoystickSetVirtualButton(j, c.boton, 0);
    if (c.eje != quieto) SDL_JoystickSetVirtualAxis(j, c.eje, 0);
  }
  // La cruceta y la palanca a la vez, con fuego: una diagonal.
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -20000);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(Pulsadas(Leido()),
            (std::vector<uint8_t>{VK_GAMEPAD_A, VK_GAMEPAD_DPAD_UP, VK_GAMEPAD_DPAD_LEFT}));
  SDL_JoystickDetachVirtual(indice);
  EXPECT_TRUE(Pulsadas(Leido()).empty());
  EXPECT_EQ(mandos.Conectados(), 0u);
}

// Dos mandos conectados a la vez cuentan los dos; desconectar uno deja el otro, y uno que se
// conecta después también se abre.
TEST_F(ConMandosVirtuales, SeConectanYSeDesconectanEnCaliente) {
  const int primero = Conecta();
  Atiende();
  const int segundo = Conecta();
  Atiende();
  ASSERT_EQ(mandos.Conectados(), 2u);
  SDL_JoystickSetVirtualButton(Virtual(primero), SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualButton(Virtual(segundo), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  EXPECT_EQ(Pulsadas(Leido()), (std::vector<uint8_t>{VK_GAMEPAD_B, VK_GAMEPAD_DPAD_RIGHT}));

  SDL_JoystickDetachVirtual(primero);
  EXPECT_EQ(Pulsadas(Leido()), std::vector<uint8_t>{VK_GAMEPAD_DPAD_RIGHT});
  EXPECT_EQ(mandos.Conectados(), 1u);
  SDL_JoystickDetachVirtual(0);  // el segundo es ahora el índice 0
  Leido();
  EXPECT_EQ(mandos.Conectados(), 0u);

  const int tercero = Conecta();
  Atiende();
  EXPECT_EQ(mandos.Conectados(), 1u);
  SDL_JoystickSetVirtualButton(Virtual(tercero), SDL_CONTROLLER_BUTTON_Y, 1);
  EXPECT_EQ(Pulsadas(Leido()), std::vector<uint8_t>{VK_GAMEPAD_Y});
  SDL_JoystickDetachVirtual(tercero);
  Leido();
}

}  // namespace
}  // namespace velmora::plataforma

namespace velmora::plataforma {
namespace {

// La ventana entera (con el controlador de vídeo de mentira de SDL): el mando que se conecta
// con ella abierta llega a la máquina como la interfaz del modo elegido.
TEST(VentanaConMando, LoPulsadoLlegaSegunElModo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Esa ventana nunca tiene el foco, y sin él SDL no da lo que se pulsa en los mandos.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  std::string error;
  auto ventana = PlataformaSDL::Crea(error);
  ASSERT_NE(ventana, nullptr) << error;
  ventana->PonModo(false);
  Teclado teclado;
  ventana->AtiendeMensajes(teclado);
  const int indice = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                               SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(indice, 0) << SDL_GetError();
  ventana->AtiendeMensajes(teclado);
  ASSERT_EQ(ventana->mandos().Conectados(), 1u);
  SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(indice));
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  ventana->AtiendeMensajes(teclado);
  EXPECT_EQ(teclado.kempston, kKempstonArriba | kKempstonFuego);
  EXPECT_FALSE(teclado.pulsada['9']);

  ventana->PonModoMando(ModoMando::Sinclair1);
  ventana->AtiendeMensajes(teclado);
  EXPECT_EQ(teclado.kempston, 0);
  EXPECT_TRUE(teclado.pulsada['9']);
  EXPECT_TRUE(teclado.pulsada['0']);

  SDL_JoystickDetachVirtual(indice);
  ventana->AtiendeMensajes(teclado);
  EXPECT_EQ(ventana->mandos().Conectados(), 0u);
  EXPECT_FALSE(teclado.pulsada['9']);
}

}  // namespace
}  // namespace velmora::plataforma
