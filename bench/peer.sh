#!/bin/sh
# The shell-script peer: the door file and screen of korvanex for the sample
# door lines, written with printf as a sysop's script would.
P=000-000-0000
case $1 in
GAP)
  printf 'COM%s:\r\n%s\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\n%s %s\r\n \r\n%s\r\n%s\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n3480\r\n%s\r\nGR\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n0\r\n0\r\n999999\r\n \r\n' "$2" "$3" "$8" "$9" $P $P "$6" >DOOR.SYS
  printf 'KORVANEX Successfully Generated DOOR.SYS File\r\n\r\n' ;;
WILDCAT)
  now=$(date +'%m/%d/%y %H:%M')
  printf '%s %s\r\n0\r\nEarth\r\n100\r\n%s\r\nCOLOR\r\n\003\r\n13\r\n20\r\n22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n%s\r\n%s\r\nNOVICE\r\nN\r\n%s\r\n333\r\n23\r\n13\r\n3\r\n9999\r\n8\r\nREMOTE\r\nCOM%s\r\n01/03/87\r\n' "$8" "$9" "$6" $P "$now" "${now% *}" "$2" >CALLINFO.BBS
  printf 'KORVANEX Successfully Generated CALLINFO.BBS File\r\n\r\n' ;;
RBBS)
  cr=$(printf '\r')
  { IFS= read -r b; IFS= read -r f; IFS= read -r l; } <KORVANEX.CFG
  printf '%s\r\n%s\r\n%s\r\nCOM%s\r\n%s BAUD,N,8,1\r\n0\r\n%s\r\n%s\r\nN/A\r\n3\r\n%s\r\n%s\r\n' "${b%$cr}" "${f%$cr}" "${l%$cr}" "$2" "$3" "$8" "$9" "$5" "$6" >"DORINFO$7.DEF"
  printf 'KORVANEX Successfully Generated DORINFO%s.DEF File\r\n\r\n' "$7" ;;
esac
