#pragma once
#include <shell/GameShell.h>
