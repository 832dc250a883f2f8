#pragma once
// The program's entry once a toolkit back end is installed: the user-data
// folder, then the application object made, run and destroyed.
namespace vorne {

int VorneMain();

}  // namespace vorne
