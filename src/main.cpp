#include "game/GameTypes.h"

int main() {
  gw::RegisterAllTypes();
  return 0;
}
