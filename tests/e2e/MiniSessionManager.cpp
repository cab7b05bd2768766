// A minimal X session manager (XSMP over ICE, through libSM) for the tests.
// It accepts every local client and, on the line "shutdown" on its standard
// input, asks each registered client to save for a shutdown (no interaction)
// and, once it is done, to die, as a desktop session does at logout. It ends
// at the end of its input. One line on standard output for each event:
//   SESSION_MANAGER=<address>    once it listens
//   registered <client id>
//   save-done <client id> <1: saved, 0: failed>
//   closed <client id>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One per connected client. The same pointer is the data of every callback, and id stays empty
// until the client registers.
struct Client {
    SmsConn sms = nullptr;
    std::string id;
    // Set only by the shutdown command, so that SaveYourselfDone then asks the client to die.
    bool shuttingDown = false;
};

// Open ICE connections in accept order; the poll set lists them in this order after the listeners.
std::vector<IceConn> connections;
std::vector<Client*> clients;

// Flushes each line at once so it is not held in a buffer when standard output is a pipe.
void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Forget(IceConn ice) {
    for (auto it = connections.begin(); it != connections.end(); ++it)
        if (*it == ice) {
            connections.erase(it);
            return;
        }
}

// Drops the connection from the poll set, then turns off shutdown negotiation so that
// IceCloseConnection closes it without negotiating with the peer.
void Close(IceConn ice) {
    Forget(ice);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

// Keeps a previous id that the client offers, or makes a new one. The callback owns both strings,
// so they are freed once copied, and a status of 0 refuses the client.
Status RegisterClient(SmsConn sms, SmPointer data, char* previousId) {
    auto* client = static_cast<Client*>(data);
    if (previousId != nullptr) {
        client->id = previousId;
        std::free(previousId);
    } else {
        char* id = SmsGenerateClientID(sms);
        if (id == nullptr) return 0;
        client->id = id;
        std::free(id);
    }
    SmsRegisterClientReply(sms, client->id.data());
    Say("registered " + client->id);
    return 1;
}

// Interaction is granted at once; the shutdown itself asks for none.
void InteractRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }
void InteractDone(SmsConn, SmPointer, Bool) {}
// Saves that clients request themselves are ignored, and phase 2 is granted at once.
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }

// Reports every save result; only clients marked by a shutdown are then told to die.
void SaveYourselfDone(SmsConn sms, SmPointer data, Bool success) {
    auto* client = static_cast<Client*>(data);
    Say("save-done " + client->id + (success ? " 1" : " 0"));
    if (client->shuttingDown) SmsDie(sms);
}

// The ICE connection is fetched before SmsCleanUp frees sms, then closed and dropped from the poll
// set. The client is deleted last, after its id has been printed.
void CloseConnection(SmsConn sms, SmPointer data, int count, char** reasons) {
    auto* client = static_cast<Client*>(data);
    Say("closed " + client->id);
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(sms);
    SmsCleanUp(sms);
    Close(ice);
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (*it == client) {
            clients.erase(it);
            break;
        }
    delete client;
}

// Properties are discarded, but the callback owns them and must free each one and the array.
void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
    std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

// Always answers with no properties.
void GetProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

// Accepts every new client and enables all ten callbacks, each bound to the new Client.
Status NewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char**) {
    auto* client = new Client{sms, {}, false};
    clients.push_back(client);
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client = {RegisterClient, client};
    callbacks->interact_request = {InteractRequest, client};
    callbacks->interact_done = {InteractDone, client};
    callbacks->save_yourself_request = {SaveYourselfRequest, client};
    callbacks->save_yourself_phase2_request = {SaveYourselfPhase2Request, client};
    callbacks->save_yourself_done = {SaveYourselfDone, client};
    callbacks->close_connection = {CloseConnection, client};
    callbacks->set_properties = {SetProperties, client};
    callbacks->delete_properties = {DeleteProperties, client};
    callbacks->get_properties = {GetProperties, client};
    return 1;
}

// Clients of this machine need no authentication data.
Bool AnyHost(char*) { return True; }

}  // namespace

int main() {
    char error[256] = "";
    if (!SmsInitialize("wordlark-tests", "1.0", NewClient, nullptr, AnyHost, sizeof error,
                       error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session manager: cannot listen: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i) IceSetHostBasedAuthProc(listeners[i], AnyHost);
    // The network id list is the address that clients need in SESSION_MANAGER.
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    Say(std::string("SESSION_MANAGER=") + address);
    std::free(address);

    std::string input;
    for (bool inputOpen = true; inputOpen;) {
        // Rebuilt each pass: index 0 is standard input, then one entry per listener, then one per
        // connection, matching the indexes read below.
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn ice : connections) fds.push_back({IceConnectionNumber(ice), POLLIN, 0});
        // Waits without a timeout; a failed poll, such as an interrupted one, just starts the pass
        // again.
        if (poll(fds.data(), fds.size(), -1) < 0) continue;

        if (fds[0].revents != 0) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            // End of input or a read error ends the loop after this pass.
            if (n <= 0) inputOpen = false;
            if (n > 0) input.append(buffer, static_cast<std::size_t>(n));
            // Only whole lines are handled, and a tail without a newline waits for the next read:
            // reads of shut and then down plus a newline make one shutdown line.
            for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
                const std::string line = input.substr(0, end);
                input.erase(0, end + 1);
                if (line != "shutdown") continue;
                for (Client* client : clients) {
                    // Clients that have not registered yet are skipped.
                    if (client->id.empty()) continue;
                    client->shuttingDown = true;
                    SmsSaveYourself(client->sms, SmSaveBoth, True, SmInteractStyleNone, False);
                }
            }
        }
        // Copied: processing a message may close its connection.
        const std::vector<IceConn> ready = [&] {
            // Built before new connections are accepted, because their entries have no slot in
            // fds.
            std::vector<IceConn> r;
            for (std::size_t i = 0; i < connections.size(); ++i)
                if (fds[1 + static_cast<std::size_t>(listenCount) + i].revents != 0)
                    r.push_back(connections[i]);
            return r;
        }();
        for (int i = 0; i < listenCount; ++i) {
            if (fds[1 + static_cast<std::size_t>(i)].revents == 0) continue;
            IceAcceptStatus status;
            if (IceConn ice = IceAcceptConnection(listeners[i], &status)) connections.push_back(ice);
        }
        for (IceConn ice : ready) {
            // Skips a connection that was closed while an earlier one in this pass was processed.
            if (std::find(connections.begin(), connections.end(), ice) == connections.end())
                continue;
            const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
            // On an I/O error the connection is closed here; when ICE reports it closed, it is
            // only forgotten.
            if (status == IceProcessMessagesIOError)
                Close(ice);
            else if (status == IceProcessMessagesConnectionClosed)
                Forget(ice);
        }
    }
    // Only the listeners are freed before the process exits.
    IceFreeListenObjs(listenCount, listeners);
    return 0;
}
