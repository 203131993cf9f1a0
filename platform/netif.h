// Network interface service: whether the machine is on a network.
#pragma once

// An interface other than the loopback one is up.
bool netif_any_up();

// Test mode: the answer is up until netif_test_end.
void netif_test_begin(bool up);
void netif_test_end();
