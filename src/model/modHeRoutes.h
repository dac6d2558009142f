#pragma once
// Routes to the head-ends' segments. A head-end on a network attached to the station
// gets an operating-system route to its segment with itself as gateway, so that the
// transponders behind it are reached by their own addresses. The routes are added and
// deleted with `ip route` (an argument list of validated dotted addresses, never a
// shell text), a deletion naming the head-end as gateway. The commands run one after
// the other off the event loop (CommandRunner::Start); without the right to change
// routes they fail, which the status text shows and the error log keeps, once per
// rebuild. Nothing is changed when every head-end is reached through its shared-IP proxy.
#include <QString>
#include <QtGlobal>

class cHeInfo;

// Reads the station's own addresses, flags each head-end that is directly reachable
// (IsLocalNet), deletes the route of every head-end and adds those of the flagged ones.
void RebuildRoutes(bool sharedProxyOnly);
void DeleteHeRoutes(bool sharedProxyOnly);
void RouteDelete(const cHeInfo& he);
void RouteAdd(const cHeInfo& he);
// "0.0.0.0" always; else SNMPSetting ForceProxy (none) before ForceGateway (all);
// else on an attached network and not one of the station's own addresses.
bool IsDirectlyReachable(const QString& ip);
// Whether route commands are still queued or running.
bool RouteCommandsPending();
// Runs what is still queued at once, waiting for each: for the shut-down.
void FinishRouteCommands();
// True when the routing table holds a route to exactly this destination.
bool RouteExists(const QString& destination);
