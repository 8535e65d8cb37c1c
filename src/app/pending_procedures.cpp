/*
 * Holds a constant table that pairs a procedure name with a slot and with the component type or
 * single palette image that is to get it. Rows carry names only, so the table needs no link to the
 * functions themselves. One name may serve several types or slots: Trafo3wRePro fills both RePro
 * and DelPro of the three-winding transformer. The mutual8 images are keyed one by one because
 * their RePro and CrePro differ by direction, the V procedures for d and u and the H procedures
 * for r and l, while their other procedures are shared by all four.
 */
#include "app/pending_procedures.h"

#include "model/kinds/annotations.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

using S = ProcedureSlot;

// clang-format off
constexpr PendingProcedure kPending[] = {
    {ForType(kCapacitor), S::MouseDw, "CapMouseDw"},
    {ForType(kCapacitor), S::EMTPro, "EmtpWriteCapacitor"},
    {ForType(kCapacitor), S::AtpPro, "AtpWriteCapacitor"},
    {ForType(kBus), S::MouseDw, "AddBusPhasors"},
    {ForType(kVoltmeter), S::MouseDw, "AddBusPhasors"},
    {ForType(kBus), S::DelPro, "RemoveBusphasor"},
    {ForType(kVoltmeter), S::DelPro, "RemoveBusphasor"},
    {ForType(kTransformatorYY), S::MouseDw, "AddTransformerPhasors"},
    {ForType(kTransformatorYD), S::MouseDw, "AddTransformerPhasors"},
    {ForType(kTransformatorDY), S::MouseDw, "AddTransformerPhasors"},
    {ForType(kTransformatorDD), S::MouseDw, "AddTransformerPhasors"},
    {ForType(kIdealYDTransformer), S::MouseDw, "AddTransformerPhasors"},
    {ForType(kAutotrafo), S::MouseDw, "AddTransformerPhasors"},
    {ForType(kTransformatorYY), S::DelPro, "TrafoRemovedHook"},
    {ForType(kTransformatorYD), S::DelPro, "TrafoRemovedHook"},
    {ForType(kTransformatorDY), S::DelPro, "TrafoRemovedHook"},
    {ForType(kTransformatorDD), S::DelPro, "TrafoRemovedHook"},
    {ForType(kTransformatorYY), S::EMTPro, "EmtpWriteTrafoYY"},
    {ForType(kTransformatorYY), S::AtpPro, "AtpWriteTrafoYY"},
    {ForType(kGenerator), S::EMTPro, "EmtpWriteSynchMachine"},
    {ForType(kSynchMotor), S::EMTPro, "EmtpWriteSynchMachine"},
    {ForType(kGenerator), S::AtpPro, "AtpWriteSynchMachine"},
    {ForType(kSynchMotor), S::AtpPro, "AtpWriteSynchMachine"},
    {ForType(kLoad), S::EMTPro, "EmtpWriteLoad"},
    {ForType(kLoad), S::AtpPro, "AtpWriteLoad"},
    {ForType(kBreaker), S::MouseDw, "SwitchMouseDw"},
    {ForType(kFeeder), S::StrtPro, "FeedStrtPro"},
    {ForType(kFeeder), S::MouseDw, "FeedMouseDw"},
    {ForType(kFeeder), S::DelPro, "FeederDelPro"},
    {ForType(kFeeder), S::EMTPro, "EmtpWriteFeeder"},
    {ForType(kFeeder), S::AtpPro, "AtpWriteFeeder"},
    {ForType(kImpedance), S::EMTPro, "EmtpWriteImpedance"},
    {ForType(kImpedance), S::AtpPro, "AtpWriteImpedance"},
    {ForType(kTransmissionLine), S::MouseDw, "LineMouseDw"},
    {ForType(kTransmissionLine), S::DelPro, "TrLineDelPro"},
    {ForType(kTransmissionLine), S::EMTPro, "EmtpWriteLine"},
    {ForType(kTransmissionLine), S::AtpPro, "AtpWriteLine"},
    {ForType(kShortCircuit), S::MouseDw, "FindLineOfShort"},
    {ForType(kShortCircuit), S::DelPro, "ClearFaultMarker"},
    {ForType(kShortCircuit), S::EMTPro, "EmtpWriteFaultSwitches"},
    {ForType(kShortCircuit), S::AtpPro, "AtpWriteFaultSwitches"},
    {ForType(kCurrentTransformer), S::RePro, "CTRePro"},
    {ForType(kSummingCurrentTransformer), S::RePro, "CTRePro"},
    {ForType(kCurrentTransformer), S::StrtPro, "CTStrtPro"},
    {ForType(kSumCurrentTransformer), S::StrtPro, "CTStrtPro"},
    {ForType(kCurrentTransformer), S::MouseDw, "CurrTrafoMouseDw"},
    {ForType(kCurrentTransformer), S::DelPro, "CTDelPro"},
    {ForType(kSumCurrentTransformer), S::DelPro, "CTDelPro"},
    {ForType(kSummingCurrentTransformer), S::DelPro, "CTDelPro"},
    {ForType(kRelay), S::RePro, "ShowRelayCurveIf"},
    {ForType(kRelayNormalInverse), S::RePro, "ShowRelayCurveIf"},
    {ForType(kRelayVeryInverse), S::RePro, "ShowRelayCurveIf"},
    {ForType(kRelayExtremelyInverse), S::RePro, "ShowRelayCurveIf"},
    {ForType(kRelayLongTimeInverse), S::RePro, "ShowRelayCurveIf"},
    {ForType(kRelay), S::MouseDw, "RelayMouseDw"},
    {ForType(kRelayNormalInverse), S::MouseDw, "RelayMouseDw"},
    {ForType(kRelayVeryInverse), S::MouseDw, "RelayMouseDw"},
    {ForType(kRelayExtremelyInverse), S::MouseDw, "RelayMouseDw"},
    {ForType(kRelayLongTimeInverse), S::MouseDw, "RelayMouseDw"},
    {ForType(kRelay), S::DelPro, "RelayDelPro"},
    {ForType(kRelayNormalInverse), S::DelPro, "RelayDelPro"},
    {ForType(kRelayVeryInverse), S::DelPro, "RelayDelPro"},
    {ForType(kRelayExtremelyInverse), S::DelPro, "RelayDelPro"},
    {ForType(kRelayLongTimeInverse), S::DelPro, "RelayDelPro"},
    {ForType(kTransformatorYD), S::EMTPro, "EmtpWriteTrafoYD"},
    {ForType(kTransformatorYD), S::AtpPro, "AtpWriteTrafoYD"},
    {ForType(kTransformatorDY), S::EMTPro, "EmtpWriteTrafoDY"},
    {ForType(kTransformatorDY), S::AtpPro, "AtpWriteTrafoDY"},
    {ForType(kTransformatorDD), S::EMTPro, "EmtpWriteTrafoDD"},
    {ForType(kTransformatorDD), S::AtpPro, "AtpWriteTrafoDD"},
    {ForType(kAsynchronousMachine), S::EMTPro, "EmtpWriteAsynchMachine"},
    {ForType(kAsynchronousMachine), S::AtpPro, "AtpWriteAsynchMachine"},
    {ForType(kMhoDistanceRelay), S::RePro, "CalculateAndHide"},
    {ForType(kPolygonalDistanceRelay), S::RePro, "CalculateAndHide"},
    {ForType(kMhoDistanceRelay), S::StrtPro, "DistanceShow"},
    {ForType(kPolygonalDistanceRelay), S::StrtPro, "DistanceShow"},
    {ForType(kMhoDistanceRelay), S::MouseDw, "ParameterShow"},
    {ForType(kPolygonalDistanceRelay), S::MouseDw, "ParameterShow"},
    {ForType(kMhoDistanceRelay), S::DelPro, "DistDelPro"},
    {ForType(kPolygonalDistanceRelay), S::DelPro, "DistDelPro"},
    {ForType(kMhoDistanceRelay), S::CrePro, "DistCrePro"},
    {ForType(kPolygonalDistanceRelay), S::CrePro, "DistCrePro"},
    {ForType(kThreeWindingTransformer), S::RePro, "Trafo3wRePro"},
    {ForType(kThreeWindingTransformer), S::StrtPro, "Trafo3wStrtPro"},
    {ForType(kThreeWindingTransformer), S::MouseDw, "Trafo3wMouseDw"},
    {ForType(kThreeWindingTransformer), S::DelPro, "Trafo3wRePro"},
    {ForType(kThreeWindingTransformer), S::AtpPro, "AtpWriteTrafo3w"},
    {ForType(kThreeWindingTransformer), S::CrePro, "Trafo3wCrePro"},
    {ForType(kSummingCurrentTransformer), S::StrtPro, "SummingCTStrtPro"},
    {ForType(kSummingCurrentTransformer), S::MouseDw, "SummingCTMouseDw"},
    {ForType(kBreaker2), S::MouseDw, "SymbolMouseDw"},
    {ForType(kUnsymmetricalLoad), S::EMTPro, "EmtpWriteUnsymmLoad"},
    {ForType(kUnsymmetricalLoad), S::AtpPro, "AtpWriteUnsymmLoad"},
    {ForType(kOpenLineFault), S::EMTPro, "EmtpWriteOpenLineSwitches"},
    {ForType(kOpenLineFault), S::AtpPro, "AtpWriteOpenLineSwitches"},
    {ForImage("mutual8_d_img"), S::RePro, "MutualReProV"},
    {ForImage("mutual8_u_img"), S::RePro, "MutualReProV"},
    {ForImage("mutual8_d_img"), S::StrtPro, "MutualStrtPro"},
    {ForImage("mutual8_r_img"), S::StrtPro, "MutualStrtPro"},
    {ForImage("mutual8_u_img"), S::StrtPro, "MutualStrtPro"},
    {ForImage("mutual8_l_img"), S::StrtPro, "MutualStrtPro"},
    {ForImage("mutual8_d_img"), S::MouseDw, "MutualMouseDw"},
    {ForImage("mutual8_r_img"), S::MouseDw, "MutualMouseDw"},
    {ForImage("mutual8_u_img"), S::MouseDw, "MutualMouseDw"},
    {ForImage("mutual8_l_img"), S::MouseDw, "MutualMouseDw"},
    {ForImage("mutual8_d_img"), S::DelPro, "MutualDelPro"},
    {ForImage("mutual8_r_img"), S::DelPro, "MutualDelPro"},
    {ForImage("mutual8_u_img"), S::DelPro, "MutualDelPro"},
    {ForImage("mutual8_l_img"), S::DelPro, "MutualDelPro"},
    {ForImage("mutual8_d_img"), S::AtpPro, "AtpWriteMutual"},
    {ForImage("mutual8_r_img"), S::AtpPro, "AtpWriteMutual"},
    {ForImage("mutual8_u_img"), S::AtpPro, "AtpWriteMutual"},
    {ForImage("mutual8_l_img"), S::AtpPro, "AtpWriteMutual"},
    {ForImage("mutual8_d_img"), S::CrePro, "MutualCreProV"},
    {ForImage("mutual8_u_img"), S::CrePro, "MutualCreProV"},
    {ForImage("mutual8_r_img"), S::RePro, "MutualReProH"},
    {ForImage("mutual8_l_img"), S::RePro, "MutualReProH"},
    {ForImage("mutual8_r_img"), S::CrePro, "MutualCreProH"},
    {ForImage("mutual8_l_img"), S::CrePro, "MutualCreProH"},
};
// clang-format on

}  // namespace

// The table has static storage, so the span stays valid for the whole run and callers need no
// copy. Its length comes from the array, so a new row needs no count changed. Each pairing of type
// or image with a slot stands in one row, which a new row should keep to, so that a slot has one
// pending name. The constants for Sum and Summing current transformers are separate keys: the
// first gets CTStrtPro, the second SummingCTStrtPro.
std::span<const PendingProcedure> PendingProcedures() { return kPending; }

}  // namespace netprot
